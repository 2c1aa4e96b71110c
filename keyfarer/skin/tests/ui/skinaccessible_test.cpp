// What a screen reader learns of the skinned controls: roles, names, states and values through
// Qt's accessibility layer, with the skin's factory installed as the program does.
#include "kf_testpaths.h"
#include "platform/utf.h"
#include "skin/typingaspect.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/dlgviewmes.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/kfradiobutton.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/skinaccessible.h"
#include "skin/ui/skingroupbox.h"
#include "skin/ui/tavropropertypage.h"
#include "skin/ui/tavrosimplegrid.h"
#include "skin/ui/tavrotabstrip.h"
#include "skin/ui/urlstatic.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace kf;

namespace {

// Loads the shared look once per process, installing the skin's accessibility factory first so it
// is in place before any interface is asked for. Each call expects the load to have succeeded, so
// every test using the look fails if it did not.
const CTypingAspect& Look()
{
    static CTypingAspect look;
    static bool loaded = [] {
        InstallSkinAccessibility();
        return look.Init(FromUtf8(std::string(KF_STAGE_DIR) + "/"));
    }();
    EXPECT_TRUE(loaded);
    return look;
}

// Records a failure when there is no interface but still returns the null, so callers must check
// it.
QAccessibleInterface* Iface(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr);
    return iface;
}

QString Name(QObject* object)
{
    QAccessibleInterface* iface = Iface(object);
    // Without an interface the name is an empty string.
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The text of the label that names a field (the "labelled by" relation).
QString LabelledBy(QObject* object)
{
    QAccessibleInterface* iface = Iface(object);
    if (!iface)
        return {};
    // Only the first label relation is read; further ones are ignored.
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        return label->text(QAccessible::Name);
    return {};
}

QAccessible::Role Role(QObject* object)
{
    QAccessibleInterface* iface = Iface(object);
    // NoRole stands for a widget that has no interface.
    return iface ? iface->role() : QAccessible::NoRole;
}

} // namespace

TEST(SkinAccessible, ControlsHaveTheirRolesNamesAndStates)
{
    const CControlAspect* look = &Look();
    QWidget page;
    // The widgets are children of page and are deleted with it.
    auto* button = new CAniButton(look, QStringLiteral("Start"), &page);
    auto* check = new CKFCheckBox(look, QStringLiteral("Play &music"), &page);
    auto* radio = new CKFRadioButton(look, QStringLiteral("Small"), &page);
    auto* group = new CSkinGroupBox(look, QStringLiteral("Sounds"), &page);
    auto* link = new CURLStatic(look, QStringLiteral("Home page"),
                                QStringLiteral("https://example.org/"), &page);
    check->setChecked(true);
    radio->setEnabled(false);

    // The "&" of "Play &music" is a mnemonic and must not reach the spoken name.
    const struct
    {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {button, QAccessible::Button, "Start"},
        {check, QAccessible::CheckBox, "Play music"},
        {radio, QAccessible::RadioButton, "Small"},
        {group, QAccessible::Grouping, "Sounds"},
        {link, QAccessible::Link, "Home page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Role(c.widget), c.role);
        EXPECT_EQ(Name(c.widget), QString::fromUtf8(c.name));
    }
    EXPECT_TRUE(Iface(check)->state().checked);
    EXPECT_TRUE(Iface(radio)->state().disabled);
    // The link's description carries its target address.
    EXPECT_EQ(Iface(link)->text(QAccessible::Description), QStringLiteral("https://example.org/"));

    // The link's press action opens it as a click does.
    QSignalSpy opened(link, &CURLStatic::linkActivated);
    // The press action must emit linkActivated exactly once, as a click does.
    QAccessibleActionInterface* action = Iface(link)->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened.count(), 1);
}

TEST(SkinAccessible, FieldsAreNamedByTheirCaptions)
{
    const CControlAspect* look = &Look();
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* edit = new CFlatEdit(look, &window);
    auto* combo = new CKFCombox(look, &window);
    auto* slider = new CKFSliderCtrl(&window);
    auto* named = new CFlatEdit(look, &window);
    auto* loose = new CFlatEdit(look, &window);
    named->setAccessibleName(QStringLiteral("Own name"));
    // The entries are added to show that the current entry is not taken as the field's name.
    combo->addItems({QStringLiteral("US"), QStringLiteral("German")}); // not its name
    grid->addWidget(new QLabel(QStringLiteral("Account name:"), &window), 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Layout:"), &window), 1, 0);
    grid->addWidget(combo, 1, 1);
    auto* row = new QHBoxLayout;
    // The expected name keeps the doubled ampersand exactly as the label's text holds it.
    row->addWidget(new QLabel(QStringLiteral("Speed && accuracy"), &window));
    row->addWidget(slider);
    grid->addLayout(row, 2, 0, 1, 2);
    // A label beside a field that has its own accessible name must not replace that name.
    grid->addWidget(new QLabel(QStringLiteral("Ignored"), &window), 3, 0);
    grid->addWidget(named, 3, 1);
    // A field with no label to its left is left unnamed, even with another field above it.
    grid->addWidget(loose, 4, 1); // nothing to its left, a field above
    // Shown and exposed, so the layout has given each widget its geometry before any name is asked
    // for.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(Name(edit), QStringLiteral("Account name:"));
    EXPECT_EQ(LabelledBy(edit), QStringLiteral("Account name:"));
    // A combo box says its entry as its name on Linux; the caption comes by the relation.
    EXPECT_EQ(LabelledBy(combo), QStringLiteral("Layout:"));
    // The caption is also set as the combo box's own accessible name.
    EXPECT_EQ(combo->accessibleName(), QStringLiteral("Layout:"));
    EXPECT_EQ(Name(slider), QStringLiteral("Speed && accuracy"));
    EXPECT_EQ(Name(named), QStringLiteral("Own name"));
    EXPECT_EQ(Name(loose), QString());
}

TEST(SkinAccessible, SliderExposesItsValueAndMovesLikeTheUser)
{
    // Installs the factory and loads the look before the slider widget exists.
    Look();
    CKFSliderCtrl slider;
    slider.Attach(1201, &Look());
    slider.SetRange(-180, 180);
    slider.SetPos(30);
    // The spy is made after setup, so only the moves below are counted.
    QSignalSpy moved(&slider, &CKFSliderCtrl::positionChanged);

    EXPECT_EQ(Role(&slider), QAccessible::Slider);
    QAccessibleValueInterface* value = Iface(&slider)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 30);
    EXPECT_EQ(value->minimumValue().toInt(), -180);
    EXPECT_EQ(value->maximumValue().toInt(), 180);

    // A value set by assistive technology is clamped and notified as a user's move is.
    value->setCurrentValue(500);
    EXPECT_EQ(slider.GetPos(), 180);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 180);
    // Setting the value it already has sends no notification.
    value->setCurrentValue(180);
    EXPECT_EQ(moved.count(), 1);
    // A disabled slider ignores values set through the interface.
    slider.setEnabled(false);
    value->setCurrentValue(0);
    EXPECT_EQ(slider.GetPos(), 180);
}

TEST(SkinAccessible, TabsAndGridRowsAreChildrenWithNames)
{
    const CControlAspect* look = &Look();
    CTavroTabStrip tabs(look);
    tabs.AddTab(QStringLiteral("General"));
    tabs.AddTab(QStringLiteral("Typing"));
    // Gives the tabs room to be laid out before their interfaces are read.
    tabs.resize(400, 32);
    QSignalSpy requested(&tabs, &CTavroTabStrip::tabRequested);
    QAccessibleInterface* strip = Iface(&tabs);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    ASSERT_GE(strip->childCount(), 2);
    QAccessibleInterface* second = strip->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->role(), QAccessible::PageTab);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Typing"));
    // The first tab starts as the selected one.
    EXPECT_TRUE(strip->child(0)->state().selected);
    EXPECT_FALSE(second->state().selected);
    EXPECT_EQ(strip->indexOfChild(second), 1);
    // Pressing the second tab only requests it, passing index 1.
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toInt(), 1);
    // A renamed tab is read through the interface obtained before the rename.
    tabs.SetTabTitle(1, QStringLiteral("Keys"));
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Keys"));

    // Each row becomes a ListItem child whose name joins "column: value" pairs with ", ".
    CTavroSimpleGrid grid(look);
    grid.Data().SetColumns({{u"Date", 80, GridAlign::Left}, {u"Speed", 60, GridAlign::Right}});
    grid.Data().AddRow({GridCell::Text(u"2026-12-01"), GridCell::Integer(182)});
    grid.Data().AddRow({GridCell::Text(u"2026-12-02"), GridCell::Integer(0)});
    grid.Refresh();
    grid.SetCurrentRow(1);
    QAccessibleInterface* table = Iface(&grid);
    ASSERT_GE(table->childCount(), 2);
    EXPECT_EQ(table->child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(table->child(0)->text(QAccessible::Name), QStringLiteral("Date: 2026-12-01, Speed: 182"));
    EXPECT_TRUE(table->child(1)->state().selected);
    EXPECT_FALSE(table->child(0)->state().selected);
    // Rows that are gone read as invalid, and the children left are the grid's own widgets.
    QAccessibleInterface* firstRow = table->child(0);
    grid.Data().Clear();
    grid.Refresh();
    EXPECT_FALSE(firstRow->isValid());
    for (int i = 0; i < table->childCount(); ++i)
        EXPECT_NE(table->child(i)->role(), QAccessible::ListItem);
}

TEST(SkinAccessible, MessageBoxAndPagesSpeakTheirTexts)
{
    const CControlAspect* look = &Look();
    // Only the OK caption is known; any other key gives an empty string.
    const TextLookup texts = [](std::u16string_view key) {
        return key == u"IDS_CT_OK" ? std::u16string(u"OK") : std::u16string();
    };
    CDlgViewMes box(look, texts, u"The file \"a.txt\" could not be read.", 0x10, nullptr,
                    QStringLiteral("Keyfarer"));
    // The box is an alert whose name is its title and whose description is the message text.
    EXPECT_EQ(Role(&box), QAccessible::AlertMessage);
    EXPECT_EQ(Name(&box), QStringLiteral("Keyfarer"));
    EXPECT_EQ(Iface(&box)->text(QAccessible::Description),
              QStringLiteral("The file \"a.txt\" could not be read."));

    CTavroPropertyPage page(look, texts, QStringLiteral("Step 1 of 6"));
    EXPECT_EQ(Role(&page), QAccessible::PropertyPage);
    EXPECT_EQ(Name(&page), QStringLiteral("Step 1 of 6"));
    // The page's name follows SetTitle.
    page.SetTitle(QStringLiteral("Step 2 of 6"));
    EXPECT_EQ(Name(&page), QStringLiteral("Step 2 of 6"));
}
