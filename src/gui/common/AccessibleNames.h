#pragma once

class QWidget;

namespace zendrel {

// Gives each control of a window that the keyboard reaches the name a screen reader reads, where Qt
// would find none of its own or only its group's title: an icon button is named by its tooltip's words,
// a field (an editable drop-down's own field too) by the label that names it, a sheet by its pages, a
// field's clear button "Clear". Names a window gave its controls itself are kept.
namespace AccessibleNames {

void give(QWidget& window);

} // namespace AccessibleNames

} // namespace zendrel
