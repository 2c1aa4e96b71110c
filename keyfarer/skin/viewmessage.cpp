/*
 * SetMessage keeps a capped copy of the text. The static mappers read only the style word, so
 * callers use them without an instance. ButtonsFor and CloseResult switch on the same
 * MessageButtons value, so a new button set needs a case in both.
 */
#include "skin/viewmessage.h"

#include <algorithm>

namespace kf {

void CViewMessage::SetMessage(std::u16string_view text, unsigned style)
{
    size_t length = std::min(text.size(), kMaxText);
    // A cut just after a high surrogate (0xD800 to 0xDBFF) would orphan it, so one unit more is
    // dropped: a 1025-unit text with a high surrogate at unit 1023 keeps 1023 units.
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 &&
        text[length - 1] < 0xDC00)
        --length; // keep a surrogate pair whole
    m_text.assign(text.substr(0, length));
    m_style = style;
}

std::vector<CViewMessage::Button> CViewMessage::ButtonsFor(unsigned style)
{
    switch (MessageButtons(style)) {
    case kMbOkCancel:
        return {{u"IDS_CT_OK", kIdOk}, {u"IDS_CT_CANCEL", kIdCancel}};
    case kMbAbortRetryIgnore:
        return {{u"IDS_CT_ABORT", kIdAbort},
                {u"IDS_CT_RETRY", kIdRetry},
                {u"IDS_CT_IGNORE", kIdIgnore}};
    case kMbYesNoCancel:
        return {{u"IDS_CT_YES", kIdYes}, {u"IDS_CT_NO", kIdNo}, {u"IDS_CT_CANCEL", kIdCancel}};
    case kMbYesNo:
        return {{u"IDS_CT_YES", kIdYes}, {u"IDS_CT_NO", kIdNo}};
    case kMbRetryCancel:
        return {{u"IDS_CT_RETRY", kIdRetry}, {u"IDS_CT_CANCEL", kIdCancel}};
    default:
        return {{u"IDS_CT_OK", kIdOk}};
    }
}

int CViewMessage::IconQuarter(unsigned style)
{
    // Style 0x30 gives icon 3 and quarter 2; an icon value of 0 or above 4 gives -1.
    const unsigned icon = (style >> 4) & 0x0F;
    return icon >= 1 && icon <= 4 ? int(icon) - 1 : -1;
}

int CViewMessage::CloseResult(unsigned style)
{
    switch (MessageButtons(style)) {
    case kMbOkCancel:
    case kMbYesNoCancel:
    case kMbRetryCancel:
        return kIdCancel;
    case kMbYesNo:
        return kIdNo;
    case kMbAbortRetryIgnore:
        return kIdAbort;
    default:
        return kIdOk;
    }
}

} // namespace kf
