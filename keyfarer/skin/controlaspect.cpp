/*
 * Holds the control skin. It keeps base colours and fonts, the dialog frame measures, and the skin
 * pictures, which are read from the install folder only when first asked for. RecolorColors
 * rebuilds the colours shown from the base colours whenever the adjustment or high contrast
 * changes. Pictures are recoloured once, as LoadPending reads them. Reload clears every cache,
 * queues the pictures whose files exist, records missing ones and builds the dialog shape from the
 * frame's file colours. It also gives the look a new generation number. Bitmap, HiResBitmap and
 * PristineBitmap fill the caches from const calls.
 */
#include "skin/controlaspect.h"

#include "skin/bmpcodec.h"
#include "skin/highcontrast.h"
#include "platform/path.h"
#include "platform/utf.h"

#include <algorithm>

namespace kf {

// The base colours set below are fed through RecolorColors at the end, so the look starts with its
// colours filled.
CControlAspect::CControlAspect()
{
    // A calm blue-slate skin: whites and greys stay neutral under every theme, the blues
    // carry the hue that themes shift.
    SetBaseColor(LookColor::DialogBack, MakeRgb(0xF3, 0xF6, 0xFA));
    SetBaseColor(LookColor::DialogText, MakeRgb(0x1F, 0x29, 0x33));
    SetBaseColor(LookColor::CaptionText, MakeRgb(0xFF, 0xFF, 0xFF));
    SetBaseColor(LookColor::CaptionTextInactive, MakeRgb(0xC9, 0xD8, 0xEA));
    SetBaseColor(LookColor::ControlBack, MakeRgb(0xFF, 0xFF, 0xFF));
    SetBaseColor(LookColor::ControlText, MakeRgb(0x1F, 0x29, 0x33));
    SetBaseColor(LookColor::ControlBorder, MakeRgb(0xB4, 0xC3, 0xD4));
    SetBaseColor(LookColor::ControlBorderHot, MakeRgb(0x3B, 0x7D, 0xD8));
    SetBaseColor(LookColor::DisabledText, MakeRgb(0x9A, 0xA5, 0xB1));
    SetBaseColor(LookColor::Selection, MakeRgb(0x3B, 0x7D, 0xD8));
    SetBaseColor(LookColor::SelectionText, MakeRgb(0xFF, 0xFF, 0xFF));
    SetBaseColor(LookColor::Link, MakeRgb(0x25, 0x63, 0xB8));
    SetBaseColor(LookColor::LinkHover, MakeRgb(0x17, 0x45, 0x85));
    SetBaseColor(LookColor::GridLine, MakeRgb(0xE1, 0xE7, 0xEE));
    SetBaseColor(LookColor::GridHeaderBack, MakeRgb(0xE6, 0xED, 0xF5));
    SetBaseColor(LookColor::GridHeaderText, MakeRgb(0x3E, 0x4C, 0x59));
    SetBaseColor(LookColor::GridAltRow, MakeRgb(0xF7, 0xF9, 0xFC));
    SetBaseColor(LookColor::Accent, MakeRgb(0xF0, 0x9A, 0x1A));
    SetBaseColor(LookColor::DeskText, MakeRgb(0x24, 0x33, 0x45));
    SetBaseColor(LookColor::DeskTextDim, MakeRgb(0x6B, 0x7B, 0x8C));
    SetBaseColor(LookColor::KeyFace, MakeRgb(0xFF, 0xFF, 0xFF));
    SetBaseColor(LookColor::KeyPressed, MakeRgb(0xC5, 0xD9, 0xF2));
    SetBaseColor(LookColor::KeyDisabled, MakeRgb(0xE4, 0xE7, 0xEB));
    SetBaseColor(LookColor::KeyMarked, MakeRgb(0xF0, 0x9A, 0x1A));
    SetBaseColor(LookColor::KeyText, MakeRgb(0x1F, 0x29, 0x33));
    SetBaseColor(LookColor::KeyMarkedText, MakeRgb(0xFF, 0xFF, 0xFF));
    SetBaseColor(LookColor::KeyShadow, MakeRgb(0xC8, 0xCD, 0xD3));
    SetBaseColor(LookColor::InfoCaption, MakeRgb(0x52, 0x60, 0x6D));
    SetBaseColor(LookColor::InfoValue, MakeRgb(0x1F, 0x29, 0x33));
    SetBaseColor(LookColor::InfoBarGross, MakeRgb(0x3B, 0x7D, 0xD8));
    SetBaseColor(LookColor::InfoBarNet, MakeRgb(0x2E, 0xA0, 0x6B));
    SetBaseColor(LookColor::InfoBarWink, MakeRgb(0xF0, 0x9A, 0x1A));
    SetBaseColor(LookColor::InfoBarBack, MakeRgb(0xE3, 0xE9, 0xF0));
    SetBaseColor(LookColor::NoticeTitle, MakeRgb(0x1D, 0x4E, 0x89));
    SetBaseColor(LookColor::NoticeText, MakeRgb(0x2D, 0x3A, 0x47));
    SetBaseColor(LookColor::ClockText, MakeRgb(0xFF, 0xFF, 0xFF));

    // The third font value is 400 or 700, the usual normal and bold weights.
    const std::u16string ui = u"Noto Sans";
    SetFont(LookFont::Dialog, {ui, 10, 400});
    SetFont(LookFont::DialogBold, {ui, 10, 700});
    SetFont(LookFont::Caption, {ui, 10, 700});
    SetFont(LookFont::Button, {ui, 10, 400});
    SetFont(LookFont::Small, {ui, 8, 400});
    SetFont(LookFont::KeyLarge, {ui, 12, 700});
    SetFont(LookFont::InfoCaption, {ui, 9, 400});
    SetFont(LookFont::InfoValue, {ui, 15, 700});
    SetFont(LookFont::NoticeTitle, {ui, 20, 700});
    SetFont(LookFont::NoticeText, {ui, 12, 400});
    // A monospaced family keeps the clock's digits at one width.
    SetFont(LookFont::Clock, {u"DejaVu Sans Mono", 14, 700});
    SetFont(LookFont::MessageText, {ui, 10, 400});

    // frame.bmp: rounded top corners in the caption band, small rounded bottom corners.
    m_dialogFrame.bitmap = skinbmp::kFrame;
    m_dialogFrame.topHeight = 36;
    m_dialogFrame.topLeftWidth = 16;
    m_dialogFrame.topRightWidth = 16;
    m_dialogFrame.bottomLeftWidth = 12;
    m_dialogFrame.bottomRightWidth = 12;
    m_dialogFrame.captionHeight = 34;
    m_dialogFrame.borderWidth = 1;
    m_dialogFrame.bottomHeight = 12;

    // slider.bmp: the track's groove is rows 8..11 of the 20-pixel strip.
    m_sliderBandTop = 8;
    m_sliderBandHeight = 4;
    // Fills the colours in use from the base colours set above, with no adjustment yet.
    RecolorColors();
}

std::vector<std::string> CControlAspect::BitmapNames() const
{
    // These twelve names are the pictures Reload looks for; any name outside them is never queued
    // or loaded.
    return {skinbmp::kFrame,      skinbmp::kCaptionButtons, skinbmp::kButton,
            skinbmp::kSlider,     skinbmp::kCheckBox,       skinbmp::kRadio,
            skinbmp::kTabs,       skinbmp::kCombo,          skinbmp::kScrollBar,
            skinbmp::kListPieces, skinbmp::kMessageIcons,   skinbmp::kPreview};
}

bool CControlAspect::Init(std::u16string_view installFolder)
{
    // A separator is added unless the folder already ends in one; an empty folder stays empty.
    m_installFolder.assign(installFolder);
    if (!m_installFolder.empty() && m_installFolder.back() != u'\\' &&
        m_installFolder.back() != u'/')
        m_installFolder += u'\\';
    // True only if every picture file exists and the frame fits its measures.
    return Reload();
}

void CControlAspect::SetSkinAdjust(int hueShift, int lightness, int saturation)
{
    // Out-of-range values are clamped: a hue shift of 200 becomes 180.
    m_adjust.hue = std::clamp(hueShift, -180, 180);
    m_adjust.lightness = std::clamp(lightness, -100, 100);
    m_adjust.saturation = std::clamp(saturation, -100, 100);
    // Recolours only the colour slots; pictures already loaded keep the palettes recoloured when
    // they were read, while pictures still pending take the new setting.
    RecolorColors();
}

void CControlAspect::SetHighContrast(bool on)
{
    m_highContrast = on;
    RecolorColors();
}

ColorRef CControlAspect::RecolorColor(ColorRef color) const
{
    // High contrast ignores the hue, lightness and saturation adjustment entirely.
    if (m_highContrast)
        return HighContrastPictureColor(color);
    // Note the order: hue, then saturation, then lightness.
    return CColorConvert::Recolor(color, m_adjust.hue, m_adjust.saturation, m_adjust.lightness);
}

void CControlAspect::RecolorColors()
{
    for (size_t i = 0; i < size_t(LookColor::Count); ++i)
        m_colors[i] = m_highContrast ? HighContrastColor(LookColor(i)) : RecolorColor(m_baseColors[i]);
}

bool CControlAspect::LoadRecoloredBitmap(std::u16string_view folder, std::string_view name,
                                         bool recolor, CDib& out, std::string* error) const
{
    // The folder must already end in a separator, as Init ensures.
    std::u16string stored(folder);
    stored += FromUtf8(name);
    stored += u".bmp";
    CDib dib;
    if (!ReadBmpFile(stored, dib, error))
        return false;
    // Only palette pictures are recoloured; true-colour pictures stay as read.
    if (recolor && dib.HasColorTable())
        for (ColorRef& entry : dib.Palette())
            entry = RecolorColor(entry);
    // out is replaced only when the read succeeds.
    out = std::move(dib);
    return true;
}

bool CControlAspect::Reload()
{
    RecolorColors();
    // Pointers returned earlier by Bitmap, HiResBitmap or PristineBitmap point into these caches
    // and must not be used after a Reload.
    m_pristine.clear();
    m_pristinePalettes.clear();
    m_bitmaps.clear();
    m_hiRes.clear();
    m_pending.clear();
    m_loadErrors.clear();
    // A picture is read when it is first asked for: the login dialog does not wait for the
    // desk's pictures, and a look that is recoloured before its desk is shown reads them once.
    // Missing files are reported here, in the words of the reader.
    const std::u16string folder = SkinFolder();
    for (const std::string& name : BitmapNames()) {
        if (FileExists(folder + FromUtf8(name) + u".bmp")) {
            m_pending.insert(name);
            continue;
        }
        CDib none;
        std::string reason;
        // The read is expected to fail and runs only to get the reader's reason; its result is
        // ignored.
        LoadRecoloredBitmap(folder, name, false, none, &reason);
        m_loadErrors.push_back(name + ": " + reason);
    }
    m_dialogShape.Clear();
    // This reads the frame at once instead of on first use, and builds the shape from the file's
    // own colours.
    if (const CDib* frame = PristineBitmap(m_dialogFrame.bitmap)) {
        if (!m_dialogShape.Build(m_dialogFrame, *frame))
            m_loadErrors.push_back(m_dialogFrame.bitmap + ": smaller than its frame measures");
    }
    // Numbers are unique across all looks, so a cache keyed by a look's address can never
    // mistake a new look for an old one that lived at the same place.
    static unsigned s_lastGeneration = 0;
    // A counter shared by all instances, raised on every Reload.
    m_generation = ++s_lastGeneration;
    // Pictures that fail later in LoadPending add to m_loadErrors but cannot change this result.
    return m_loadErrors.empty();
}

void CControlAspect::LoadPending(std::string_view name) const
{
    auto pending = m_pending.find(name);
    // A name already loaded, already failed or never queued returns here, so each picture is tried
    // at most once per Reload.
    if (pending == m_pending.end())
        return;
    // The key is copied before erase, which destroys the set's element.
    const std::string key = *pending;
    m_pending.erase(pending);
    CDib dib;
    std::string reason;
    // Read without recolouring, so that the file's colour table can be stored first.
    if (!LoadRecoloredBitmap(SkinFolder(), key, false, dib, &reason)) {
        m_loadErrors.push_back(key + ": " + reason);
        return;
    }
    // Recolouring changes only the colour table: the file's table is all that is kept of
    // the picture as read (PristineBitmap puts it back on a copy when one is asked for).
    if (dib.HasColorTable()) {
        m_pristinePalettes.emplace(key, dib.Palette());
        for (ColorRef& entry : dib.Palette())
            entry = RecolorColor(entry);
    }
    const CDib& logical = m_bitmaps.emplace(key, std::move(dib)).first->second;
    // Below a scale of 2, no sharp picture is looked for.
    if (m_pictureScale < 2)
        return;
    CDib sharp;
    // A missing or odd-sized picture is not an error: the ordinary one is drawn larger.
    if (LoadRecoloredBitmap(SkinFolder() + u"2x\\", key, true, sharp) &&
        sharp.Width() == logical.Width() * m_pictureScale &&
        sharp.Height() == logical.Height() * m_pictureScale)
        m_hiRes.emplace(key, std::move(sharp));
}

const CDib* CControlAspect::Bitmap(std::string_view name) const
{
    // The first request for a pending name reads it from disk.
    LoadPending(name);
    auto it = m_bitmaps.find(name);
    return it == m_bitmaps.end() ? nullptr : &it->second;
}

const CDib* CControlAspect::HiResBitmap(std::string_view name) const
{
    LoadPending(name);
    auto it = m_hiRes.find(name);
    return it == m_hiRes.end() ? nullptr : &it->second;
}

const CDib* CControlAspect::PristineBitmap(std::string_view name) const
{
    if (auto it = m_pristine.find(name); it != m_pristine.end())
        return &it->second;
    const CDib* recolored = Bitmap(name);
    if (!recolored)
        return nullptr;
    // A copy of the recoloured picture with the file's table put back; a true-colour picture is
    // copied unchanged.
    CDib pristine = *recolored;
    if (auto table = m_pristinePalettes.find(name); table != m_pristinePalettes.end())
        pristine.Palette() = table->second;
    // Kept until the next Reload, so repeated requests return the same copy.
    return &m_pristine.emplace(std::string(name), std::move(pristine)).first->second;
}

} // namespace kf
