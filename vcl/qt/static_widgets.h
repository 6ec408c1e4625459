#pragma once
// Controls that only show something: label, panel, group box and status bar.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>

#include "vcl/qt/bound_widget.h"
#include "vcl/static_controls.h"

namespace vcl::qt {

class LabelWidget : public QLabel, public BoundWidget {
public:
    LabelWidget(TLabel& label, QWidget* parent);
    // Also fits the caption: run again once the controls beside the label exist.
    void ControlChanged() override;

private:
    void FitCaption();

    TLabel& label_;
};

class PanelWidget : public QFrame, public BoundWidget {
public:
    PanelWidget(TPanel& panel, QWidget* parent);
    void ControlChanged() override;

private:
    TPanel& panel_;
};

class GroupBoxWidget : public QGroupBox, public BoundWidget {
public:
    GroupBoxWidget(TGroupBox& box, QWidget* parent);
    void ControlChanged() override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TGroupBox& box_;
};

class StatusBarWidget : public QStatusBar, public BoundWidget {
public:
    StatusBarWidget(TStatusBar& bar, QWidget* parent);
    void ControlChanged() override;
    // Paints at once: the handler that set the text may block for long.
    void RepaintNow() override { repaint(); }

private:
    TStatusBar& bar_;
};

}  // namespace vcl::qt
