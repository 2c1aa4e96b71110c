#pragma once

// What screen readers learn of the skinned controls. Every control here paints itself, so Qt's
// accessibility layer would see nameless rectangles; one factory, keyed on the skinned
// classes, gives each its role, name, state and value: the slider as a slider with its value,
// the tab strip's tabs as page tabs, the grid's rows with their cells, group boxes and pages
// by their titles, the message box as an alert that carries its text, links as links. Buttons,
// check and radio boxes, edits, combo and list boxes are Qt's own classes underneath and keep
// Qt's interfaces.
//
// Fields take their names from their captions: when a window is shown, an edit, combo box,
// list, slider, grid or preview that has no name yet is named by the label to its left in its
// grid row (or just before it in its row or column), which also becomes its buddy.

class QWidget;

namespace kf {

// Installs the factory and the caption linking; call once after the application object
// exists. Other rooms install their own factories for their own widgets.
void InstallSkinAccessibility();

// Links the unnamed fields below `window` to their captions (what the installed filter does
// when a window is shown).
void LinkFieldCaptions(QWidget* window);

} // namespace kf
