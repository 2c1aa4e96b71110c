/*
 * Shows a test chooser: a category of the test library, then a text in it, with free typing
 * heading both lists and an optional "My texts" entry leading to a book step run by
 * CBookShelfStep. Payloads tie entries to data: 0 is free typing, kMyTextsEntry is My texts, and i
 * + 1 points at m_categories[i] or m_texts[i]. The three Show methods rebuild the list and set
 * m_step. OnOk either moves on a step or records the result and accepts. OnAdd and OnRemove edit
 * the current category's texts.
 */
#include "content/ui/dlg_choosetest.h"

#include "content/ui/bookshelfstep.h"

#include "content/testcategoryitem.h"
#include "content/testlibrary.h"
#include "content/testtextitem.h"
#include "content/ui/chooserlist.h"
#include "platform/codes.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/skinpixmaps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kf {

CDlg_ChooseTest::CDlg_ChooseTest(ChooserContext context, Request request, QWidget* parent)
    : CChooserDialog(context.look, context.texts, parent), m_ctx(std::move(context)),
      m_req(std::move(request))
{
    m_folderLine = new QLabel(this);
    StyleLabel(m_folderLine);
    Column()->addWidget(m_folderLine);
    AddList();

    auto* edit = new QHBoxLayout();
    m_add = new CAniButton(Look(), Text(u"IDS_CT_ADDTEST"), this);
    m_remove = new CAniButton(Look(), Text(u"IDS_CT_REMOVETEST"), this);
    m_add->setToolTip(Text(u"IDS_TIP_ADDTESTTEXT"));
    m_remove->setToolTip(Text(u"IDS_TIP_REMOVETESTTEXT"));
    edit->addWidget(m_add);
    edit->addWidget(m_remove);
    edit->addStretch(1);
    Column()->addLayout(edit);

    AddButtonRow();

    connect(m_add, &QAbstractButton::clicked, this, &CDlg_ChooseTest::OnAdd);
    connect(m_remove, &QAbstractButton::clicked, this, &CDlg_ChooseTest::OnRemove);

    m_ctx.Sound(4);
    // The categories are read once here as fixed-size records. A failed request leaves the
    // category list with only free typing and, for a named account, My texts.
    if (m_req.chooseCategory) {
        if (m_ctx.data) {
            Bytes reply;
            m_ctx.data->SetErrorKey(u"IDS_ERR_LISTTESTCATEGORY");
            if (m_ctx.data->ListTestCategories(reply)) {
                for (size_t at = 0; at + TestCategoryItem::kSize <= reply.size();
                     at += TestCategoryItem::kSize) {
                    TestCategoryItem item;
                    item.Assign(ByteSpan(reply.data() + at, TestCategoryItem::kSize));
                    m_categories.push_back({item.Name(), item.Info()});
                }
            }
        }
        ShowCategoryStep();
        return;
    }
    // Without the category step: the texts of the last category when it can be had and is
    // written in the learner's language, else those of a category in his language.
    m_currentCategory.clear();
    if (m_ctx.data) {
        Bytes reply;
        m_ctx.data->SetErrorKey(u"IDS_ERR_TESTCATEGORYINFO");
        TestCategoryItem item;
        // The name is taken only when the request succeeds, the record assigns and its Index() is
        // 1. std::min keeps the assigned span within the reply. Otherwise m_currentCategory stays
        // empty and LoadTexts is asked for the empty name.
        if (m_ctx.data->OpeningTestCategory(m_req.category, reply) &&
            item.Assign(ByteSpan(reply.data(), std::min(reply.size(), TestCategoryItem::kSize))) &&
            item.Index() == 1)
            m_currentCategory = item.Name();
    }
    LoadTexts(m_currentCategory);
    ShowTextStep();
}

CDlg_ChooseTest::~CDlg_ChooseTest() = default;

std::u16string CDlg_ChooseTest::TestName() const
{
    // Category Stories and title Fox give Stories\Fox; with an empty category the result is Fox
    // alone.
    if (m_category.empty())
        return m_title;
    return m_category + u"\\" + m_title;
}

void CDlg_ChooseTest::AddFreeTypingEntry()
{
    // Free typing always takes payload kFreeTypingEntry (0), which is why categories and texts
    // number from 1.
    m_list->AddEntry(Text(u"IDS_LIST_TRAINFREETYPING"), Text(u"IDS_LIST_TIPS_TRAINFREETYPING"),
                     CChooserList::FreeTyping, kFreeTypingEntry);
    m_list->AddSeparator();
}

void CDlg_ChooseTest::AddMyTextsEntry()
{
    // Without an account there is no My texts entry, so the book step cannot be reached.
    if (m_req.account.empty())
        return;
    m_list->AddEntry(Text(u"IDS_LIST_MYTEXTS"), Text(u"IDS_LIST_TIPS_MYTEXTS"), CChooserList::Folder,
                     kMyTextsEntry);
    m_list->AddSeparator();
}

void CDlg_ChooseTest::ShowEditButtons(bool books)
{
    m_add->setText(Text(books ? u"IDS_CT_ADDBOOK" : u"IDS_CT_ADDTEST"));
    m_remove->setText(Text(books ? u"IDS_CT_REMOVEBOOK" : u"IDS_CT_REMOVETEST"));
    m_add->setToolTip(Text(books ? u"IDS_TIP_ADDBOOK" : u"IDS_TIP_ADDTESTTEXT"));
    m_remove->setToolTip(Text(books ? u"IDS_TIP_REMOVEBOOK" : u"IDS_TIP_REMOVETESTTEXT"));
    m_add->show();
    m_remove->show();
}

void CDlg_ChooseTest::ShowCategoryStep()
{
    m_step = CategoryStep;
    setWindowTitle(Text(u"IDS_WT_SELECTTESTCATEGORY"));
    m_list->ClearEntries();
    AddFreeTypingEntry();
    AddMyTextsEntry();
    int chosen = -1;
    // The proposal is the category last opened in this dialog, or else the request's.
    const std::u16string& proposed = m_currentCategory.empty() ? m_req.category : m_currentCategory;
    for (size_t i = 0; i < m_categories.size(); ++i) {
        // Payload i + 1 keeps 0 for free typing. The first name match wins.
        m_list->AddEntry(ToQString(m_categories[i].name), ToQString(m_categories[i].info),
                         CChooserList::Folder, int(i) + 1);
        if (chosen < 0 && SameChooserName(m_categories[i].name, proposed))
            chosen = int(i) + 1;
    }
    if (chosen < 0 || !m_list->SelectPayload(chosen))
        m_list->SelectFirst();
    // The folder line and edit buttons belong to the text step. Back is hidden because this is the
    // first step.
    m_folderLine->hide();
    m_add->hide();
    m_remove->hide();
    m_back->hide();
    m_ok->setText(Text(u"IDS_CT_NEXT"));
    UpdateButtons();
}

bool CDlg_ChooseTest::LoadTexts(const std::u16string& category)
{
    // m_texts is cleared before the request, so a failed load leaves it empty while the list still
    // shows the previous step's entries.
    m_texts.clear();
    if (!m_ctx.data)
        return false;
    Bytes reply;
    m_ctx.data->SetErrorKey(u"IDS_ERR_LISTTESTITEMS");
    if (!m_ctx.data->ListTestTexts(category, reply))
        return false;
    for (size_t at = 0; at + TestTextItem::kSize <= reply.size(); at += TestTextItem::kSize) {
        TestTextItem item;
        item.Assign(ByteSpan(reply.data() + at, TestTextItem::kSize));
        m_texts.push_back({item.Title(), item.Info()});
    }
    return true;
}

void CDlg_ChooseTest::ShowTextStep()
{
    m_step = TextStep;
    setWindowTitle(Text(u"IDS_WT_SELECTTESTTEXT"));
    m_list->ClearEntries();
    AddFreeTypingEntry();
    // With the category step, My texts is in the category list, so it is added here only when
    // there is no category step.
    if (!m_req.chooseCategory)
        AddMyTextsEntry();
    int chosen = -1;
    for (size_t i = 0; i < m_texts.size(); ++i) {
        m_list->AddEntry(ToQString(m_texts[i].title), ToQString(m_texts[i].info),
                         CChooserList::Text, int(i) + 1);
        if (chosen < 0 && SameChooserName(m_texts[i].title, m_req.text))
            chosen = int(i) + 1;
    }
    if (chosen < 0 || !m_list->SelectPayload(chosen))
        m_list->SelectFirst();
    m_folderLine->setText(ToQString(FormatText(LookupText(m_ctx.texts, u"IDS_FORMAT_CURFOLDER"),
                                               {FormatArg(m_currentCategory)})));
    m_folderLine->show();
    ShowEditButtons(false);
    // Back leads to the categories only when there is a category step.
    m_back->setVisible(m_req.chooseCategory);
    m_ok->setText(Text(u"IDS_CT_OK"));
    UpdateButtons();
}

void CDlg_ChooseTest::ShowBookStep()
{
    // The shelf is built on first use. If it fails to load it is dropped, the dialog stays on its
    // current step, and the next attempt builds it anew.
    if (!m_books) {
        m_books = std::make_unique<CBookShelfStep>(m_ctx, m_ctx.data ? m_ctx.data->DataFolder()
                                                                     : std::u16string(),
                                                   m_req.account);
        if (!m_books->Load(this)) {
            m_books.reset();
            return;
        }
    }
    m_step = BookStep;
    setWindowTitle(Text(u"IDS_WT_SELECTBOOK"));
    m_list->ClearEntries();
    m_books->Fill(m_list);
    // Fill may select an entry itself; the first one is selected only when nothing is.
    if (m_list->CurrentPayload() < 0)
        m_list->SelectFirst();
    m_folderLine->hide();
    ShowEditButtons(true);
    // Back is always shown here. OnBack returns to the texts without the category step, and to the
    // categories with it.
    m_back->show();
    m_ok->setText(Text(u"IDS_CT_OK"));
    UpdateButtons();
}

QString CDlg_ChooseTest::CurrentFolderLine() const
{
    return m_folderLine->isVisibleTo(this) ? m_folderLine->text() : QString();
}

void CDlg_ChooseTest::UpdateButtons()
{
    m_ok->setEnabled(m_list->CurrentPayload() >= 0);
    const int chosen = m_list->CurrentPayload();
    // Remove is enabled in the book step only on an entry the shelf knows as a book. In the text
    // step it is enabled only above free typing and away from My texts, so no selection (-1)
    // disables it too.
    m_remove->setEnabled(m_step == BookStep ? m_books && m_books->BookOf(chosen) != nullptr
                                            : m_step == TextStep && chosen > kFreeTypingEntry &&
                                                  chosen != kMyTextsEntry);
}

void CDlg_ChooseTest::OnOk()
{
    const int chosen = m_list->CurrentPayload();
    if (chosen < 0)
        return;
    // The book step is handled first, so its payloads are judged only by the shelf. A book is
    // taken only after ConfirmChoice agrees, and the test and free-typing results are cleared.
    if (m_step == BookStep) {
        if (!m_books || !m_books->BookOf(chosen) || !m_books->ConfirmChoice(chosen, this))
            return;
        m_freeTyping = false;
        m_category.clear();
        m_title.clear();
        m_book = m_books->BookOf(chosen)->name;
        accept();
        return;
    }
    // My texts and free typing are checked before the step because either list may hold them.
    if (chosen == kMyTextsEntry) {
        ShowBookStep();
        return;
    }
    if (chosen == kFreeTypingEntry) {
        m_freeTyping = true;
        m_category.clear();
        m_title.clear();
        accept();
        return;
    }
    if (m_step == CategoryStep) {
        // Payload p is at least 1 here and points at m_categories[p - 1]. With three categories, p
        // = 3 is the last one and p = 4 is refused.
        if (size_t(chosen) > m_categories.size())
            return;
        const std::u16string name = m_categories[size_t(chosen) - 1].name;
        if (!LoadTexts(name))
            return; // the supplier has shown why; the categories stay on the list
        // The category is recorded only after its texts have loaded, so a failure keeps the
        // previous m_currentCategory.
        m_currentCategory = name;
        ShowTextStep();
        return;
    }
    if (size_t(chosen) > m_texts.size())
        return;
    m_freeTyping = false;
    // The listed category is recorded. It may be empty without the category step, and TestName is
    // then the title alone.
    m_category = m_currentCategory;
    m_title = m_texts[size_t(chosen) - 1].title;
    accept();
}

void CDlg_ChooseTest::OnBack()
{
    if (m_step == BookStep && !m_req.chooseCategory)
        ShowTextStep();
    else if (m_step != CategoryStep && m_req.chooseCategory)
        ShowCategoryStep();
}

void CDlg_ChooseTest::OnAdd()
{
    // In the book step adding is left to the shelf. In the category step, or without a supplier,
    // Add does nothing.
    if (m_step == BookStep && m_books) {
        m_books->Add(m_list, this);
        UpdateButtons();
        return;
    }
    if (m_step != TextStep || !m_ctx.data)
        return;
    const std::u16string source = PickTextFile(m_ctx, u"IDS_FILTER_FORTXT", this);
    // An empty result ends here without a message.
    if (source.empty())
        return;
    TestTextItem entry;
    const AddTextResult result =
        AddCustomText(m_ctx.data->DataFolder(), source, m_currentCategory,
                      LookupText(m_ctx.texts, u"IDS_TESTTEXT_CUSTOM"),
                      LookupText(m_ctx.texts, u"IDS_FORMAT_FILEINFO"), &entry);
    // SourceMissing returns silently, while the two other failures each show their own error.
    switch (result) {
    case AddTextResult::SourceMissing:
        return;
    case AddTextResult::NotTextFile:
        m_ctx.Message(u"IDS_ERR_FILENOTTXTEXT", {}, kMbError, this);
        return;
    case AddTextResult::CopyFailed:
        m_ctx.Message(u"IDS_ERR_FAILEDADDTESTTEXT", {}, kMbError, this);
        return;
    case AddTextResult::Added:
        break;
    }
    m_texts.push_back({entry.Title(), entry.Info()});
    // The new text's payload is the new size, following the i + 1 scheme: after three texts it
    // becomes payload 4.
    const int payload = int(m_texts.size());
    m_list->AddEntry(ToQString(entry.Title()), ToQString(entry.Info()), CChooserList::Text,
                     payload);
    m_list->SelectPayload(payload);
    UpdateButtons();
}

void CDlg_ChooseTest::OnRemove()
{
    const int chosen = m_list->CurrentPayload();
    if (m_step == BookStep && m_books) {
        m_books->Remove(m_list, chosen, this);
        UpdateButtons();
        return;
    }
    // No selection, free typing, and payloads past the end of m_texts are refused. A supplier is
    // needed for its data folder.
    if (m_step != TextStep || chosen <= kFreeTypingEntry || size_t(chosen) > m_texts.size() ||
        !m_ctx.data)
        return;
    const std::u16string title = m_texts[size_t(chosen) - 1].title;
    // Only an explicit Yes goes on to delete.
    if (m_ctx.Message(u"IDS_Q_REMOVETESTTEXT", {FormatArg(title)}, kMbQuestionYesNo, this) != kIdYes)
        return;
    // On a failed delete the entry stays listed, and the error names the title.
    if (!RemoveText(m_ctx.data->DataFolder(), m_currentCategory, title)) {
        m_ctx.Message(u"IDS_ERR_FAILEDDELETEFILE", {FormatArg(title)}, kMbError, this);
        return;
    }
    // The list entry is removed only after the file has been deleted.
    m_list->RemovePayload(chosen);
    UpdateButtons();
}

} // namespace kf
