// The yardstick for telvora's start-up: a plain Qt Widgets window with as many widgets of
// each kind as telvora's window has, and nothing else (no model, no fonts of its own, no
// icon, no help). Used by startup.sh; not a test.

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>

namespace {

// Widgets of each kind in telvora's window.
constexpr int kLabels = 9;
constexpr int kEditBoxes = 8;
constexpr int kButtons = 4;
constexpr int kRadioButtons = 3;
constexpr int kSpinControls = 4;  // each a holder with an up and a down arrow

// Places widgets left to right, top to bottom, inside a parent.
class Flow {
public:
    Flow(int width, int itemWidth, int itemHeight) : width_(width), itemWidth_(itemWidth), itemHeight_(itemHeight) {}
    template <class W>
    W* Place(W* widget) {
        if (x_ + itemWidth_ > width_) {
            x_ = 8;
            y_ += itemHeight_ + 4;
        }
        widget->setGeometry(x_, y_, itemWidth_, itemHeight_);
        x_ += itemWidth_ + 4;
        return widget;
    }

private:
    int width_, itemWidth_, itemHeight_;
    int x_ = 8, y_ = 20;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.move(148, 113);
    window.resize(536, 371);

    auto* panel = new QFrame(&window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(136, 16, 385, 265);
    auto* group = new QGroupBox(QStringLiteral("Radio buttons"), panel);
    group->setGeometry(16, 192, 345, 49);
    auto* box = new QGroupBox(QStringLiteral("Group box"), &window);
    box->setGeometry(136, 296, 281, 49);

    Flow left(130, 110, 22);
    Flow inPanel(385, 80, 24);
    for (int i = 0; i < kLabels; ++i) left.Place(new QLabel(QStringLiteral("Label %1").arg(i + 1), &window));
    for (int i = 0; i < kEditBoxes; ++i) inPanel.Place(new QLineEdit(QString::number(i), panel));
    for (int i = 0; i < kButtons; ++i) left.Place(new QPushButton(QStringLiteral("Button %1").arg(i + 1), &window));
    Flow inGroup(345, 100, 20);
    for (int i = 0; i < kRadioButtons; ++i) {
        inGroup.Place(new QRadioButton(QStringLiteral("Item %1").arg(i + 1), group))->setChecked(i == 0);
    }
    inPanel.Place(new QCheckBox(QStringLiteral("Check box"), panel));
    for (int i = 0; i < kSpinControls; ++i) {
        auto* spin = inPanel.Place(new QWidget(panel));
        auto* up = new QToolButton(spin);
        up->setArrowType(Qt::UpArrow);
        up->setGeometry(0, 0, 15, 12);
        auto* down = new QToolButton(spin);
        down->setArrowType(Qt::DownArrow);
        down->setGeometry(0, 12, 15, 12);
    }
    auto* status = new QStatusBar(&window);
    status->setGeometry(0, 352, 536, 19);

    window.show();
    return QApplication::exec();
}
