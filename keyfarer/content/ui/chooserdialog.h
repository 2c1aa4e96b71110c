#pragma once

// CChooserDialog: what the lesson, the test and the game chooser share. A column holding the
// list of entries and, at its foot, the row of a left button (Back), OK (the default button)
// and Cancel; Enter and a double click on an entry act as OK. Labels take the look's dialog
// font and colour. On its first show the dialog takes its size and opens at the corner it was
// given, else centred.

#include "skin/ui/ownerdrawdialog.h"

#include <QPoint>

#include <optional>
#include <string_view>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace kf {

class CAniButton;
class CChooserList;

// Compares names as the choosers preselect them: without regard to case.
bool SameChooserName(std::u16string_view a, std::u16string_view b);

class CChooserDialog : public COwnerDrawDialog
{
    Q_OBJECT
public:
    CChooserList* List() const { return m_list; }
    CAniButton* OkButton() const { return m_ok; }
    CAniButton* BackButton() const { return m_back; }

    // The OK (or Next, or Start) button's action, and the left button's.
    virtual void OnOk() = 0;
    virtual void OnBack() = 0;

protected:
    CChooserDialog(const CControlAspect* look, TextLookup texts, QWidget* parent);

    // The parts in the order they stand in the column; a chooser adds its own rows between.
    QVBoxLayout* Column() const { return m_column; }
    void AddList(int minimumHeight = 330);
    // The row of the left button, OK and Cancel, returned for a chooser that adds a button.
    QHBoxLayout* AddButtonRow(std::u16string_view leftKey = u"IDS_CT_BACK",
                              std::u16string_view okKey = u"IDS_CT_NEXT");
    void StyleLabel(QLabel* label) const;
    // Where the dialog's top-right corner goes (global coordinates); none: centred.
    void SetTopRight(std::optional<QPoint> corner) { m_topRight = corner; }

    // Enables the buttons for the entry selected now.
    virtual void UpdateButtons() {}

    void showEvent(QShowEvent* event) override;

    CChooserList* m_list = nullptr;
    CAniButton* m_back = nullptr;
    CAniButton* m_ok = nullptr;
    CAniButton* m_cancel = nullptr;

private:
    QVBoxLayout* m_column = nullptr;
    std::optional<QPoint> m_topRight;
    bool m_placed = false;
};

} // namespace kf
