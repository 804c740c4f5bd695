#pragma once

// What screen readers get beyond Qt's defaults: the panels are groupings, not windows;
// "Wissenstruktur" is a window; an announcement is a notification; the chart of the check is a
// chart; the label "Protokoll:" offers the double click as an action. Installed once, before
// the first window is made.
void InstalliereZugang();
