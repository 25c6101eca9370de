#pragma once

class QWidget;

namespace zendrel {

// Gives each control of a window that the keyboard reaches the name a screen reader reads, where Qt
// would find none of its own or only its group's title: an icon button is named by its tooltip's words,
// the field of an editable drop-down by the drop-down's name or the label that names it, a field's clear
// button "Clear". Names a window gave its controls itself are kept.
namespace AccessibleNames {

void give(QWidget& window);

} // namespace AccessibleNames

} // namespace zendrel
