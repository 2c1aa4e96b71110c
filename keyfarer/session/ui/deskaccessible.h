#pragma once

// What screen readers learn of the typing desk: its tool icons as named buttons (label as
// name, tip as description, pressed like a click), the notice panel by its title and text,
// the information panel with its figures, the clock with its time. The desk paints the icons
// itself, so they are parts of the desk's own accessible interface.

namespace kf {

// Installs the desk's accessible-interface factory; once, after the application object.
void InstallDeskAccessibility();

} // namespace kf
