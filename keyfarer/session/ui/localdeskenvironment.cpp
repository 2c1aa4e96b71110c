#include "session/ui/localdeskenvironment.h"

#include "content/keyname.h"
#include "skin/ui/skinpixmaps.h"

namespace kf {

LocalDeskEnvironment::LocalDeskEnvironment(std::u16string installFolder)
    : m_objects(std::move(installFolder))
{
    m_texts = [this](std::u16string_view key) { return m_objects.Strings().Get(key); };
    m_look.SetPictureScale(PictureScaleForScreens());
    // A skin picture that is missing is drawn as a plain shape, as in the program.
    (void)m_look.Init(m_objects.InstallFolder());
}

LocalDeskEnvironment::~LocalDeskEnvironment() = default;

bool LocalDeskEnvironment::OpenWebPage(std::u16string_view url)
{
    m_webPages.emplace_back(url);
    return true;
}

bool LocalDeskEnvironment::KeyDisplayName(char16_t ch, std::u16string& out) const
{
    return kf::KeyDisplayName(m_objects.Strings(), ch, out);
}

} // namespace kf
