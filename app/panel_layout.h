#pragma once

class QGroupBox;
class QVBoxLayout;

// The frames of the window's panels: the form panels (files, anchors) leave
// room between their rows; the panels around one large view (console,
// results) keep their margins slim.
QVBoxLayout *form_panel_layout(QGroupBox *group);
QVBoxLayout *view_panel_layout(QGroupBox *group);
