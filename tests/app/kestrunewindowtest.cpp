// The main window: its widget tree, sizes, texts, tab chain, connections and
// the way it ends the event loop.

#include "app/globalgame.h"
#include "app/kestrune.h"
#include "view/glwidget.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// No such file: the game lays the default table and rack.
Game game(KESTRUNE_FIXTURES_DIR "/no-such-setup-file.cfg");

namespace {

// Marks every text it is asked for with the context it was looked up in.
class MarkingTranslator : public QTranslator {
public:
    // Returns the text behind its context in brackets, so "Quit" looked up in KestruneClass comes
    // back as "[KestruneClass]Quit". A text set without a lookup, or looked up in another context,
    // then fails the comparison. So does a lookup with a disambiguation, whose result matches no
    // expected text.
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        static_cast<void>(n);
        if (disambiguation != nullptr) {
            return QStringLiteral("<disambiguated>");
        }
        return QLatin1Char('[') + QLatin1String(context) + QLatin1Char(']') +
               QString::fromUtf8(sourceText);
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator() returns false for
    // an empty one, which looksUpTextsInItsContext() would report as a failure.
    bool isEmpty() const override { return false; }
};

// The whole tool tip is compared character by character, so its white space counts too: a line
// break and 14 tabs before each inner line, a line break and 13 tabs at the end.
QString toolTipText()
{
    const QString indent = QLatin1Char('\n') + QString(14, QLatin1Char('\t'));
    return indent +
           QStringLiteral("<html><head><meta name=\"qrichtext\" content=\"1\" /><style "
                          "type=\"text/css\">") +
           indent + QStringLiteral("p, li { white-space: pre-wrap; }") + indent +
           QStringLiteral("</style></head><body style=\" font-family:'MS Shell Dlg 2'; "
                          "font-size:8.25pt; font-weight:400; font-style:normal;\">") +
           indent +
           QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                          "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">Stroke "
                          "Strength</p></body></html>") +
           QLatin1Char('\n') + QString(13, QLatin1Char('\t'));
}

// The object and its position among the children of its parent.
qsizetype childIndex(const QObject* object)
{
    // children() holds non-const pointers, hence the cast for the search; nothing is changed
    // through it. The object must have a parent, since the pointer is followed unchecked.
    return object->parent()->children().indexOf(const_cast<QObject*>(object));
}

// A failed check here returns from this helper only. The test is marked as failed, but the calling
// function goes on with its next line.
void verifySpacer(QLayoutItem* item, QSize size, QSizePolicy::Policy horizontal,
                  QSizePolicy::Policy vertical)
{
    // itemAt() gives null past the end of a layout, and spacerItem() gives null for an item that
    // is a widget or a layout. Both are checked before the pointer is used.
    QVERIFY(item != nullptr);
    QSpacerItem* spacer = item->spacerItem();
    QVERIFY(spacer != nullptr);
    QCOMPARE(spacer->sizeHint(), size);
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), horizontal);
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), vertical);
}

// Runs the event loop as the program's entry point does, with the given
// action queued, and reports whether the loop ended within the time limit.
bool eventLoopEndsAfter(const std::function<void()>& action)
{
    QApplication* application = qApp;
    // The setting holds for the whole application, so it is kept here and put back after the loop
    // for the tests that follow.
    const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
    // Only the entry point's own connection may end the loop here.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The handle is kept so that this one connection can be removed again; otherwise each call
    // would add another quit() to the same signal.
    const QMetaObject::Connection quit =
        QObject::connect(application, SIGNAL(lastWindowClosed()), application, SLOT(quit()));
    bool timedOut = false;
    // A zero timer fires only once the loop is running. Called before exec(), the action could
    // close the window with no loop there to end.
    QTimer::singleShot(0, action);
    QTimer::singleShot(10000, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    const int result = QApplication::exec();
    QObject::disconnect(quit);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    // quit() ends the loop with 0 and the time limit ends it with 1, so only an end by way of
    // quit() counts as success.
    return !timedOut && result == 0;
}

} // namespace

// Each test builds a window of its own, but `game` is one object for the whole process and keeps
// what an earlier test did to it. A test that depends on the game's state should compare with what
// it finds or set it first, as wiresTheControlsToTheView() does with the camera.
class KestruneWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsSizesAndLimits();
    void buildsTheWidgetTreeInOrder();
    void laysOutTheControlColumn();
    void showsItsTexts();
    void looksUpTextsInItsContext();
    void chainsTabsWithoutChangeView();
    void wiresTheControlsToTheView();
    void declaresTheViewSlots();
    void registersTheViewBothWays();
    void endsTheEventLoop_data();
    void endsTheEventLoop();
};

void KestruneWindowTest::startsWithItsSizesAndLimits()
{
    Kestrune window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(800, 600));
    QCOMPARE(window.minimumSize(), QSize(400, 300));
    QCOMPARE(window.maximumSize(), QSize(4000, 3000));
    QCOMPARE(window.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(window.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(window.sizePolicy().horizontalStretch(), 0);
    QCOMPARE(window.sizePolicy().verticalStretch(), 0);

    // resize() is held within the limits on both axes: 100 x 100 becomes 400 x 300 here, and 5000
    // x 4000 below becomes 4000 x 3000.
    window.resize(100, 100);
    QCOMPARE(window.size(), QSize(400, 300));
    window.resize(5000, 4000);
    QCOMPARE(window.size(), QSize(4000, 3000));
    QCOMPARE(window.ui.menuBar->geometry().topLeft(), QPoint(0, 0));
}

void KestruneWindowTest::buildsTheWidgetTreeInOrder()
{
    Kestrune window;
    const Ui::KestruneClass& ui = window.ui;
    QCOMPARE(window.objectName(), QStringLiteral("KestruneClass"));
    QCOMPARE(window.metaObject()->className(), "Kestrune");
    // methodCount() includes inherited methods, so equal counts mean that the window declares no
    // signals, slots or invokable methods of its own.
    QCOMPARE(window.metaObject()->methodCount(), QMainWindow::staticMetaObject.methodCount());

    struct Expected {
        const QObject* object;
        const char* name;
        const char* className;
    };
    const Expected children[] = {
        {ui.gridLayout, "gridLayout", "QGridLayout"},
        {ui.graphicsView, "graphicsView", "GLWidget"},
        {ui.playerLabel, "playerLabel", "QLabel"},
        {ui.label, "label", "QLabel"},
        {ui.strengthSlider, "strengthSlider", "QSlider"},
        {ui.buttonRestart, "buttonRestart", "QPushButton"},
        {ui.buttonView, "buttonView", "QPushButton"},
        {ui.buttonQuit, "buttonQuit", "QPushButton"},
    };
    // Created on the central widget in the form's order.
    QList<QObject*> created = ui.centralWidget->children();
    // The count is compared first because the loop below uses the same index for both lists. The
    // grid layout is among the children because a layout set on a widget becomes that widget's
    // child.
    QCOMPARE(created.size(), qsizetype(std::size(children)));
    for (qsizetype i = 0; i < created.size(); ++i) {
        QCOMPARE(created[i], children[i].object);
        QCOMPARE(created[i]->objectName(), QString::fromUtf8(children[i].name));
        QCOMPARE(created[i]->metaObject()->className(), children[i].className);
    }

    // These layouts are children of the layout that holds them, not of the central widget, so they
    // are missing from the list above and their parents are checked separately.
    const Expected nested[] = {
        {ui.hboxLayout, "hboxLayout", "QHBoxLayout"},
        {ui.vboxLayout, "vboxLayout", "QVBoxLayout"},
        {ui.hboxLayout1, "hboxLayout1", "QHBoxLayout"},
    };
    for (const Expected& layout : nested) {
        QCOMPARE(layout.object->objectName(), QString::fromUtf8(layout.name));
        QCOMPARE(layout.object->metaObject()->className(), layout.className);
    }
    QCOMPARE(ui.hboxLayout->parent(), ui.gridLayout);
    QCOMPARE(ui.vboxLayout->parent(), ui.hboxLayout);
    QCOMPARE(ui.hboxLayout1->parent(), ui.vboxLayout);

    QCOMPARE(ui.centralWidget->objectName(), QStringLiteral("centralWidget"));
    QCOMPARE(window.centralWidget(), ui.centralWidget);
    QCOMPARE(ui.menuBar->objectName(), QStringLiteral("menuBar"));
    QCOMPARE(ui.statusBar->objectName(), QStringLiteral("statusBar"));
    QCOMPARE(window.menuBar(), ui.menuBar);
    QCOMPARE(window.statusBar(), ui.statusBar);
    // Only the relative order is compared, because a main window also has children of its own,
    // such as its layout.
    QVERIFY(childIndex(ui.centralWidget) < childIndex(ui.menuBar));
    QVERIFY(childIndex(ui.menuBar) < childIndex(ui.statusBar));
    QVERIFY(ui.menuBar->actions().isEmpty());
    QVERIFY(ui.statusBar->currentMessage().isEmpty());
}

void KestruneWindowTest::laysOutTheControlColumn()
{
    Kestrune window;
    const Ui::KestruneClass& ui = window.ui;

    QCOMPARE(ui.gridLayout->horizontalSpacing(), 6);
    QCOMPARE(ui.gridLayout->verticalSpacing(), 6);
    QCOMPARE(ui.gridLayout->contentsMargins(), QMargins(11, 11, 11, 11));
    QCOMPARE(ui.gridLayout->count(), 1);
    QCOMPARE(ui.gridLayout->itemAtPosition(0, 0)->layout(), ui.hboxLayout);
    // The start values all differ from the expected 0, 0, 1, 1, so a call that wrote nothing could
    // not pass.
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    ui.gridLayout->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 0, 1, 1}));
    QCOMPARE(ui.gridLayout->itemAt(0)->alignment(), Qt::Alignment());

    // The casts give the braced list a single element type; without them the horizontal and
    // vertical layouts could not stand in one list.
    for (const QBoxLayout* box :
         {static_cast<QBoxLayout*>(ui.hboxLayout), static_cast<QBoxLayout*>(ui.vboxLayout),
          static_cast<QBoxLayout*>(ui.hboxLayout1)}) {
        QCOMPARE(box->spacing(), 6);
        QCOMPARE(box->contentsMargins(), QMargins(0, 0, 0, 0));
        for (int i = 0; i < box->count(); ++i) {
            QCOMPARE(box->stretch(i), 0);
            QCOMPARE(box->itemAt(i)->alignment(), Qt::Alignment());
        }
    }

    // Each count is checked before the items are read, since itemAt() past the end returns null
    // and the calls on it would crash.
    QCOMPARE(ui.hboxLayout->count(), 2);
    QCOMPARE(ui.hboxLayout->itemAt(0)->widget(), ui.graphicsView);
    QCOMPARE(ui.hboxLayout->itemAt(1)->layout(), ui.vboxLayout);
    QCOMPARE(ui.graphicsView->layoutDirection(), Qt::LeftToRight);

    QCOMPARE(ui.vboxLayout->count(), 7);
    QCOMPARE(ui.vboxLayout->itemAt(0)->widget(), ui.playerLabel);
    QCOMPARE(ui.vboxLayout->itemAt(1)->widget(), ui.label);
    QCOMPARE(ui.vboxLayout->itemAt(2)->layout(), ui.hboxLayout1);
    // The expanding spacer stands between the slider's row and the buttons, so spare height can go
    // there and the three fixed-size buttons stay together.
    verifySpacer(ui.vboxLayout->itemAt(3), QSize(20, 101), QSizePolicy::Minimum,
                 QSizePolicy::Expanding);
    QCOMPARE(ui.vboxLayout->itemAt(4)->widget(), ui.buttonRestart);
    QCOMPARE(ui.vboxLayout->itemAt(5)->widget(), ui.buttonView);
    QCOMPARE(ui.vboxLayout->itemAt(6)->widget(), ui.buttonQuit);

    QCOMPARE(ui.hboxLayout1->count(), 3);
    verifySpacer(ui.hboxLayout1->itemAt(0), QSize(21, 20), QSizePolicy::Preferred,
                 QSizePolicy::Minimum);
    QCOMPARE(ui.hboxLayout1->itemAt(1)->widget(), ui.strengthSlider);
    verifySpacer(ui.hboxLayout1->itemAt(2), QSize(20, 20), QSizePolicy::Preferred,
                 QSizePolicy::Minimum);

    QCOMPARE(ui.playerLabel->frameShape(), QFrame::StyledPanel);
    QCOMPARE(ui.playerLabel->frameShadow(), QFrame::Sunken);
    QCOMPARE(ui.playerLabel->margin(), 5);

    QCOMPARE(ui.strengthSlider->orientation(), Qt::Vertical);
    QCOMPARE(ui.strengthSlider->value(), 75);
    // The slider's ends are the weakest and the strongest stroke.
    QCOMPARE(Game::strengthAtSlider(ui.strengthSlider->minimum()), int(Game::weakestStrength));
    // Both sides are int because QCOMPARE takes two values of the same type.
    QCOMPARE(Game::strengthAtSlider(ui.strengthSlider->maximum()), int(Game::strongestStrength));

    for (const QPushButton* button : {ui.buttonRestart, ui.buttonView, ui.buttonQuit}) {
        QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(button->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(button->sizePolicy().horizontalStretch(), 0);
        QCOMPARE(button->sizePolicy().verticalStretch(), 0);
    }

    // The view fills the left part, the column stands to its right.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Geometry is read only after the window is exposed, when the layouts have placed the widgets.
    // All of these widgets are children of the central widget, so their rectangles share one
    // coordinate system.
    const QRect view = ui.graphicsView->geometry();
    QVERIFY(view.width() > 400);
    // right() and bottom() name the last pixel inside a rectangle: a view at x = 11 that is 500
    // wide has right() = 510. A strict comparison thus lets neighbours touch, from 511 on, but not
    // overlap.
    QVERIFY(ui.playerLabel->geometry().left() > view.right());
    QVERIFY(ui.playerLabel->geometry().bottom() < ui.label->geometry().top());
    QVERIFY(ui.label->geometry().bottom() < ui.strengthSlider->geometry().top());
    QVERIFY(ui.strengthSlider->geometry().bottom() < ui.buttonRestart->geometry().top());
    QVERIFY(ui.buttonRestart->geometry().bottom() < ui.buttonView->geometry().top());
    QVERIFY(ui.buttonView->geometry().bottom() < ui.buttonQuit->geometry().top());
}

void KestruneWindowTest::showsItsTexts()
{
    Kestrune window;
    const Ui::KestruneClass& ui = window.ui;
    QCOMPARE(window.windowTitle(), QStringLiteral("Kestrune"));
    // The form's "Player 1 (red)" is replaced before the first frame.
    QCOMPARE(ui.playerLabel->text(), QStringLiteral("Player 1"));
    QCOMPARE(ui.label->text(), QStringLiteral("Stroke Strength"));
    QCOMPARE(ui.buttonRestart->text(), QStringLiteral("Restart"));
    QCOMPARE(ui.buttonView->text(), QStringLiteral("Change View"));
    QCOMPARE(ui.buttonQuit->text(), QStringLiteral("Quit"));
    QCOMPARE(ui.strengthSlider->toolTip(), toolTipText());
    // Qt shows a tool tip as HTML only if it recognises the text as rich. This one begins with a
    // line break and tabs, which must not prevent that.
    QVERIFY(Qt::mightBeRichText(ui.strengthSlider->toolTip()));
}

void KestruneWindowTest::looksUpTextsInItsContext()
{
    Kestrune window;
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Called directly while the translator is installed, so that every text is looked up through
    // it. The widgets keep the strings they are given, and the checks below can run after its
    // removal.
    window.ui.retranslateUi(&window);
    QCoreApplication::removeTranslator(&translator);

    const Ui::KestruneClass& ui = window.ui;
    QCOMPARE(window.windowTitle(), QStringLiteral("[KestruneClass]Kestrune"));
    // retranslateUi() writes the form's own text back into the label, over the "Player 1" that
    // showsItsTexts() finds. Calling it during a game would therefore replace the status shown.
    QCOMPARE(ui.playerLabel->text(), QStringLiteral("[KestruneClass]Player 1 (red)"));
    QCOMPARE(ui.label->text(), QStringLiteral("[KestruneClass]Stroke Strength"));
    QCOMPARE(ui.buttonRestart->text(), QStringLiteral("[KestruneClass]Restart"));
    QCOMPARE(ui.buttonView->text(), QStringLiteral("[KestruneClass]Change View"));
    QCOMPARE(ui.buttonQuit->text(), QStringLiteral("[KestruneClass]Quit"));
    QCOMPARE(ui.strengthSlider->toolTip(), QStringLiteral("[KestruneClass]") + toolTipText());
}

void KestruneWindowTest::chainsTabsWithoutChangeView()
{
    Kestrune window;
    const Ui::KestruneClass& ui = window.ui;
    QCOMPARE(ui.strengthSlider->nextInFocusChain(), ui.buttonRestart);
    QCOMPARE(ui.buttonRestart->nextInFocusChain(), ui.buttonQuit);
    // The form's last link, from Quit to the view, is ignored by the toolkit:
    // the view takes no keyboard focus, and the chain goes on from Quit with
    // the widget that followed it before.
    QCOMPARE(ui.graphicsView->focusPolicy(), Qt::NoFocus);
    QCOMPARE(ui.buttonQuit->nextInFocusChain(), ui.buttonView);

    // The keyboard follows the chain: Change View is passed over. The
    // window's own focus widget is watched, so that it does not matter
    // whether the window is the active one on the screen.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ui.strengthSlider->setFocus(Qt::OtherFocusReason);
    QCOMPARE(window.focusWidget(), ui.strengthSlider);
    // The key is sent straight to the widget that should hold the focus, so the focus is checked
    // before each further press.
    QTest::keyClick(ui.strengthSlider, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), ui.buttonRestart);
    QTest::keyClick(ui.buttonRestart, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), ui.buttonQuit);
}

void KestruneWindowTest::wiresTheControlsToTheView()
{
    Kestrune window;
    const Ui::KestruneClass& ui = window.ui;
    const GLWidget* view = ui.graphicsView;

    // The start value 75 was set before the slider reached the view.
    QCOMPARE(view->getStrength(), 76);
    // The view's strength is the slider's value plus one: 75 gives 76, and 20 gives 21.
    ui.strengthSlider->setValue(20);
    QCOMPARE(view->getStrength(), 21);
    // Read after setValue(), so the inequality below shows that it is the release that changes the
    // cue, not the new value alone.
    const float before = game.cue.getDirection().length();
    emit ui.strengthSlider->sliderReleased();
    QVERIFY(game.cue.getDirection().length() != before);
    // For strength 21 the length is 21 * 2.85 / 100 + 0.15 = 0.7485. The tolerance covers float
    // rounding in the vector's length.
    QVERIFY(qAbs(game.cue.getDirection().length() - float(21 * 2.85 / 100 + 0.15)) < 1e-5f);

    // The button is clicked twice, so the shared game is left with the camera it had before.
    const bool topView = game.topView;
    QTest::mouseClick(ui.buttonView, Qt::LeftButton);
    QCOMPARE(game.topView, !topView);
    QTest::mouseClick(ui.buttonView, Qt::LeftButton);
    QCOMPARE(game.topView, topView);

    // A foreign text is put in first, so that "Player 1" below can only come from the restart. The
    // slider likewise stands at 20 until the restart returns it to 75.
    ui.playerLabel->setText(QStringLiteral("something else"));
    QTest::mouseClick(ui.buttonRestart, Qt::LeftButton);
    QCOMPARE(ui.playerLabel->text(), QStringLiteral("Player 1"));
    QCOMPARE(ui.strengthSlider->value(), 75);
    QCOMPARE(view->getStrength(), 76);
}

void KestruneWindowTest::declaresTheViewSlots()
{
    const QMetaObject* meta = &GLWidget::staticMetaObject;
    QCOMPARE(meta->className(), "GLWidget");
    QCOMPARE(meta->superClass(), &QOpenGLWidget::staticMetaObject);
    // The five slots the form and the timer reach, in their order, then the
    // guide's.
    const char* const expectedSlots[] = {
        "restartSlot()",    "strengthSlot()", "strengthValueSlot(int)",
        "changeViewSlot()", "timerSlot()",    "toggleGuideSlot()"};
    // Method indices run through the inherited methods first, so the class's own begin at
    // methodOffset(), in the order of their declaration. Adding or moving a slot means changing
    // the list above and the fixed indices below.
    const int first = meta->methodOffset();
    QCOMPARE(meta->methodCount() - first, int(std::size(expectedSlots)));
    for (int i = 0; i < int(std::size(expectedSlots)); ++i) {
        const QMetaMethod slot = meta->method(first + i);
        QCOMPARE(slot.methodSignature(), QByteArray(expectedSlots[i]));
        QCOMPARE(slot.methodType(), QMetaMethod::Slot);
        // Index 4 is timerSlot(), the one slot here that is not public.
        QCOMPARE(slot.access(), i == 4 ? QMetaMethod::Protected : QMetaMethod::Public);
    }
    QCOMPARE(meta->method(first + 2).parameterNames(), QList<QByteArray>({"s"}));
    // The offset counts the inherited properties, so equal numbers mean that the view adds none.
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
}

void KestruneWindowTest::registersTheViewBothWays()
{
    Kestrune window;
    // The cast turns the widget's pointer into one to its GameView base, so that both sides have
    // the same type and the addresses can be compared.
    QCOMPARE(game.glWidget, static_cast<GameView*>(window.ui.graphicsView));
    // The view writes the game's status texts into the window's label.
    game.glWidget->setStatusText("...moving...");
    QCOMPARE(window.ui.playerLabel->text(), QStringLiteral("...moving..."));
}

// QtTest pairs this with endsTheEventLoop() by the _data suffix and runs that test once for each
// row.
void KestruneWindowTest::endsTheEventLoop_data()
{
    QTest::addColumn<bool>("byQuitButton");
    QTest::newRow("Quit") << true;
    QTest::newRow("window's own close") << false;
}

void KestruneWindowTest::endsTheEventLoop()
{
    QFETCH(bool, byQuitButton);
    Kestrune window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The spy is attached before the loop starts, so that no signal is missed.
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    const bool ended = eventLoopEndsAfter([&window, byQuitButton] {
        if (byQuitButton) {
            QTest::mouseClick(window.ui.buttonQuit, Qt::LeftButton);
        } else {
            // The platform window's close, the path of the title bar's
            // close button.
            window.windowHandle()->close();
        }
    });
    QVERIFY(ended);
    // Both ways must close the window and emit the signal exactly once; ending the loop with the
    // window still open would not pass.
    QCOMPARE(lastWindowClosed.count(), 1);
    // The window is a local variable and is read again here, so closing it must hide it and not
    // delete it.
    QVERIFY(!window.isVisible());
}

// The generated main() creates the QApplication before it runs the tests. The global `game` is
// constructed earlier still, before any application object exists.
QTEST_MAIN(KestruneWindowTest)
#include "kestrunewindowtest.moc"
