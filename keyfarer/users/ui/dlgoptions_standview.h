#pragma once

// CDlgOptions_StandView: the standard view options page (font, text layout, colours; rules in
// users/viewoptions.h). The font list holds the system's font families; while the separate
// typing line is on it holds only the narrow ones (the widest character exactly twice the
// average), and toggling that box refills it. Each colour swatch opens the colour dialog.

#include "users/viewoptions.h"
#include "users/ui/optionspage.h"

#include <QAbstractButton>

#include <array>

namespace kf {

class CFlatEdit;
class CKFCheckBox;
class CKFCombox;

// A colour swatch: the colour with a one-pixel border; a click opens the colour dialog on it
// (custom colours reset to white each time); cancelling keeps the colour.
class CColorSwatch : public QAbstractButton
{
    Q_OBJECT
public:
    CColorSwatch(const CControlAspect* look, QWidget* parent = nullptr);
    uint32_t Color() const { return m_color; }
    void SetColor(uint32_t bgr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Choose();
    const CControlAspect* m_look;
    uint32_t m_color = 0;
};

class CDlgOptions_StandView : public COptionsPage
{
    Q_OBJECT
public:
    CDlgOptions_StandView(LoginHost& host, CUserProfile& profile, const ViewPageContext& context,
                          QWidget* parent = nullptr);

    ViewPageState State() const;
    CColorSwatch* Swatch(int i) const { return m_colors[size_t(i)]; }

protected:
    std::optional<OptionRefusal> Check() override;
    void Store() override;

private:
    void FillFonts(bool narrow, const std::u16string& select);

    CKFCombox* m_font;
    QLabel* m_fontNote = nullptr;
    CFlatEdit *m_fontSize, *m_lessonFontSize;
    CKFCheckBox* m_bold;
    CFlatEdit *m_charSpace, *m_rowSpace, *m_spaceString, *m_tabString;
    CKFCheckBox *m_bitCaret, *m_doubleLine, *m_wordBreak;
    std::array<CColorSwatch*, 4> m_colors{};
};

} // namespace kf
