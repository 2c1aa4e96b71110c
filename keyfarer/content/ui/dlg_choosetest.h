#pragma once

// CDlg_ChooseTest: the test chooser. In its first step the user picks a category of the test
// text library, in the second a text of it; both lists begin with free typing, which is
// chosen instead of a test. In the text step the user may add a text file of his own to the
// category (copied in as "Custom - " + its name) and remove texts. Without the privilege to
// choose the category the dialog opens on the texts of the user's last category.
//
// Beside the categories stands "My texts", the user's books (bookshelfstep.h): long texts he
// types a page at a time. It is his own, so it is offered with or without the category step.

#include "content/ui/choosercontext.h"
#include "content/ui/chooserdialog.h"

#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace kf {

class CAniButton;
class CBookShelfStep;
class CChooserList;

class CDlg_ChooseTest : public CChooserDialog
{
    Q_OBJECT
public:
    struct Request
    {
        std::u16string category;    // the user's "Last_TestCategory"
        std::u16string text;        // the user's "Last_TestText" (a title)
        bool chooseCategory = true; // the privilege ChooseTestCategory
        // The logged-in user, whose books "My texts" lists; empty: no "My texts".
        std::u16string account;
    };

    enum Step { CategoryStep = 0, TextStep = 1, BookStep = 2 };
    // The payload of the free-typing entry in both lists.
    static constexpr int kFreeTypingEntry = 0;
    // The payload of the "My texts" entry.
    static constexpr int kMyTextsEntry = 1 << 20;

    CDlg_ChooseTest(ChooserContext context, Request request, QWidget* parent = nullptr);
    ~CDlg_ChooseTest() override;

    // After OK: free typing, or the test Category() + "\" + Title().
    bool FreeTyping() const { return m_freeTyping; }
    // After OK: the book chosen to be typed (empty when a test or free typing was chosen).
    const std::u16string& Book() const { return m_book; }
    const std::u16string& Category() const { return m_category; }
    const std::u16string& Title() const { return m_title; }
    // The name the engine opens: category, a backslash and the title (the title alone for a
    // text directly in "TestTexts").
    std::u16string TestName() const;

    int CurrentStep() const { return m_step; }
    CAniButton* AddButton() const { return m_add; }
    CAniButton* RemoveButton() const { return m_remove; }
    QString CurrentFolderLine() const;

    void OnOk() override;
    void OnBack() override;
    // Asks for a text file and copies it into the current category.
    void OnAdd();
    // Removes the selected text after asking.
    void OnRemove();

private:
    struct CategoryEntry
    {
        std::u16string name, info;
    };
    struct TextEntry
    {
        std::u16string title, info;
    };

    void ShowCategoryStep();
    void ShowTextStep();
    void ShowBookStep();
    void AddMyTextsEntry();
    void ShowEditButtons(bool books);
    bool LoadTexts(const std::u16string& category);
    void AddFreeTypingEntry();
    void UpdateButtons() override;

    ChooserContext m_ctx;
    Request m_req;
    int m_step = CategoryStep;
    std::vector<CategoryEntry> m_categories;
    std::vector<TextEntry> m_texts;
    std::u16string m_currentCategory;

    bool m_freeTyping = false;
    std::u16string m_category, m_title, m_book;
    std::unique_ptr<CBookShelfStep> m_books; // made when "My texts" is first opened

    QLabel* m_folderLine = nullptr;
    CAniButton* m_add = nullptr;
    CAniButton* m_remove = nullptr;
};

} // namespace kf
