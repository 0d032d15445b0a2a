// What a frame of the window costs during a break: the real main window
// and GL view at a fixed size, the default rack struck at full strength and
// ticked 40 times; then every measured frame is one tick further on. Run it
// in a virtual X server with Mesa's software GL (scripts/bench does).
//
// `repaint` is the view's own repaint (GLWidget::updateGL: the scene drawn
// into the view's framebuffer and shown in the window), `grab` the scene
// drawn and read back into an image. `largeTable` repaints the window at
// 800 x 600 on a table of many small balls at rest (bench/largetable), in
// the top view, and `largeTableShown` times a new window's first frame on
// such a table. --frames DIR writes the grabbed frames of the first
// iteration there as PNG files (and one frame of each large table), to
// compare two builds pixel for pixel.

#include "app/globalgame.h"
#include "app/kestrune.h"
#include "bench/benchtable.h"
#include "bench/gamesnapshot.h"
#include "game/rackrandom.h"
#include "view/glwidget.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The program's game: the default table, laid with the benchmarks' seed.
Game game(GameSetup::noFile);

namespace {

constexpr unsigned rackSeed = 1;
constexpr int ticksIntoBreak = 40;

std::string framesDirectory;

// The window shown at a fixed size of its view, pixels.
class ShownWindow {
public:
    ShownWindow(int width, int height) : view(window.ui.graphicsView)
    {
        view->setFixedSize(width, height);
        window.resize(width + 260, height + 160);
        window.show();
        shown = QTest::qWaitForWindowExposed(&window);
        QCoreApplication::processEvents();
    }

    // Repaints the view and waits until GL has finished the frame.
    void repaint()
    {
        view->updateGL();
        finishFrame();
    }
    void finishFrame()
    {
        QCoreApplication::processEvents();
        view->makeCurrent();
        glFinish();
    }

    void saveFrame(const std::string& name)
    {
        view->grabFramebuffer().save(QString::fromStdString(framesDirectory + "/" + name));
    }

    Kestrune window;
    GLWidget* view;
    bool shown = false;
};

class FrameScene {
public:
    FrameScene(int width, int height)
        : window(width, height), view(window.view), shown(window.shown)
    {
        game.restart();
        game.updateStatus();
        game.topView = true;
        BenchTable::strikeBreak(game);
        view->stopAnimationTimer();
        for (int t = 0; t < ticksIntoBreak; ++t) {
            game.timerStep();
        }
        running = std::make_unique<GameSnapshot>(game);
    }

    // Back to tick 40 once the break has come to rest.
    void nextTick()
    {
        if (!game.ballsMoving) {
            running->restore(game);
        }
        game.timerStep();
    }

    ShownWindow window;
    GLWidget* view;
    bool shown;
    std::unique_ptr<GameSnapshot> running;
};

void frame(benchmark::State& state, bool grab)
{
    FrameScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.shown) {
        state.SkipWithError("the window did not appear");
        return;
    }
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.nextTick();
        state.ResumeTiming();
        if (grab) {
            const QImage image = scene.view->grabFramebuffer();
            if (!framesDirectory.empty() && saved < 20) {
                state.PauseTiming();
                image.save(QString::fromStdString(
                    framesDirectory + "/" + std::to_string(state.range(0)) + "x" +
                    std::to_string(state.range(1)) + "-" + std::to_string(saved) + ".png"));
                ++saved;
                state.ResumeTiming();
            }
        } else {
            scene.window.repaint();
        }
    }
}

void repaint(benchmark::State& state)
{
    frame(state, false);
}
BENCHMARK(repaint)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void grab(benchmark::State& state)
{
    frame(state, true);
}
BENCHMARK(grab)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The example tables and the default rack (none), for the guide's repaints.
const char* const exampleTables[] = {nullptr, "practice.cfg", "nineball.cfg", "obstacles.cfg",
                                     "flower.cfg"};

// A repaint of the window at 800 x 600 with the guide shown: state.range(1)
// presses of G (1 the guide to the next contacts, 2 the whole shot) on the
// table state.range(0) of exampleTables, the slider's stroke (strength 76)
// along +x. The guide plays the whole next shot on a copy at every repaint.
void guideRepaint(benchmark::State& state)
{
    const char* table = exampleTables[state.range(0)];
    ShownWindow window(800, 600);
    if (!window.shown) {
        state.SkipWithError("the window did not appear");
        return;
    }
    game.setup.fileName = table ? std::string(KESTRUNE_TABLES_DIR "/") + table : GameSetup::noFile;
    game.restart();
    game.updateStatus();
    game.topView = true;
    game.setStrength(76);
    for (int press = 0; press < state.range(1); ++press) {
        window.view->toggleGuideSlot();
    }
    window.repaint();
    if (!framesDirectory.empty()) {
        window.saveFrame("guide-" + std::to_string(state.range(0)) + "-" +
                         std::to_string(state.range(1)) + ".png");
    }
    for (auto _ : state) {
        window.repaint();
    }
    state.SetLabel(table ? table : "default rack");
    game.setup.fileName = GameSetup::noFile;
    game.restart();
}
BENCHMARK(guideRepaint)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// Repaints of the window on the large table of state.range(0) balls.
void largeTable(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string name = "large-" + std::to_string(count) + ".cfg";
    const Game large(KESTRUNE_BENCH_TABLES_DIR "/" + name);
    ShownWindow window(800, 600);
    if (!window.shown) {
        state.SkipWithError("the window did not appear");
        return;
    }
    game.copyTableFrom(large);
    game.updateStatus();
    game.topView = true;
    window.repaint();
    if (!framesDirectory.empty()) {
        window.saveFrame("large-" + std::to_string(count) + ".png");
    }
    for (auto _ : state) {
        window.repaint();
    }
}
BENCHMARK(largeTable)->Arg(1024)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// From a new main window's show to its first frame finished, on the large
// table of state.range(0) balls: how long a player waits for the window.
void largeTableShown(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const Game large(KESTRUNE_BENCH_TABLES_DIR "/large-" + std::to_string(count) + ".cfg");
    game.copyTableFrom(large);
    game.topView = true;
    for (auto _ : state) {
        ShownWindow window(800, 600);
        window.finishFrame();
        if (!window.shown) {
            state.SkipWithError("the window did not appear");
            return;
        }
    }
}
BENCHMARK(largeTableShown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    // The rack's jitter of every restart comes from the fixed seed.
    RackRandom::setSeedSource([] { return rackSeed; });
    for (int a = 1; a + 1 < argc; ++a) {
        if (std::strcmp(argv[a], "--frames") == 0) {
            framesDirectory = argv[a + 1];
        }
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
