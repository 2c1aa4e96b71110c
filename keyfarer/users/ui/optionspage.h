#pragma once

// COptionsPage: the common ground of the option pages (general, typing, standard view, skin,
// game). A page edits the profile it is given only when the sheet's OK reaches it: leaving
// the page (another tab or OK) runs its check, which shows the refusing message with the
// stop icon and puts the focus on the control at fault; OK then stores the page's fields. A
// page without its privilege shows its values with its controls disabled and stores
// nothing. The rules themselves are the Qt-free ones of users/*options.h.

#include "skin/ui/tavropropertypage.h"
#include "users/optionrules.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace kf {

class CFlatEdit;
class CKFCheckBox;
class CKFCombox;
class CPrivileges;
class CSkinGroupBox;
class CUserProfile;
class LoginHost;

class COptionsPage : public CTavroPropertyPage
{
    Q_OBJECT
public:
    COptionsPage(LoginHost& host, CUserProfile& profile, std::u16string_view titleKey,
                 QWidget* parent = nullptr);

    bool OnKillActive() override;
    void OnOK() override;

    // The control of a name of the page's control table ("accuracy"), or null.
    QWidget* Control(const std::string& name) const;

protected:
    LoginHost& Host() const { return m_host; }
    CUserProfile& Profile() const { return m_profile; }
    const CPrivileges& Privileges() const;

    // The page's check and store, on the state read from the controls.
    virtual std::optional<OptionRefusal> Check() = 0;
    virtual void Store() = 0;

    // Controls in the look, registered under their name.
    QLabel* Label(std::u16string_view key);
    QLabel* Label(const QString& text);
    CKFCheckBox* Box(const std::string& name, std::u16string_view key);
    CFlatEdit* NumberEdit(const std::string& name, int maxLength = 5);
    CFlatEdit* TextEdit(const std::string& name, int maxLength);
    // A list of the texts of keys (or of given texts).
    CKFCombox* List(const std::string& name, const std::vector<std::u16string>& keys);
    CKFCombox* List(const std::string& name, const QStringList& texts);
    // A titled group with a grid inside it.
    CSkinGroupBox* Group(std::u16string_view titleKey, QGridLayout*& grid);
    // After the group's last row: the rows keep their height when the group is taller.
    static void EndGroup(QGridLayout* grid);
    // An edit followed by its unit ("min").
    QWidget* WithUnit(QWidget* edit, std::u16string_view unitKey);
    void Register(const std::string& name, QWidget* control);

private:
    void Refuse(const OptionRefusal& refusal);

    LoginHost& m_host;
    CUserProfile& m_profile;
    std::map<std::string, QWidget*> m_controls;
};

// The text of a key with "%d" formed by a number ("IDS_TRAIN_STDDISPLAYSIZE_%d").
std::u16string NumberedKey(std::u16string_view prefix, int n);
// The keys prefix + 0 .. count - 1.
std::vector<std::u16string> NumberedKeys(std::u16string_view prefix, int count);

} // namespace kf
