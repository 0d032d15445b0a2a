// The real program: it opens its window in the working directory's set-up
// and ends, with status 0, when the window is closed the way a window
// manager's close button closes it (WM_DELETE_WINDOW).

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// A connection to the X server the tests run in.
class XConnection {
public:
    // With null arguments xcb takes the display from DISPLAY. A failed connection still yields an
    // object that has to be disconnected, so failure shows up through isValid() and not as a null
    // pointer.
    XConnection() : connection(xcb_connect(nullptr, nullptr)) {}
    ~XConnection() { xcb_disconnect(connection); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isValid() const { return xcb_connection_has_error(connection) == 0; }

    xcb_atom_t atom(const char* name)
    {
        // The 0 asks the server to create the atom if no client has named it yet, so XCB_ATOM_NONE
        // comes back just when the request itself fails.
        xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
        // Replies from xcb are allocated with malloc and belong to the caller, hence std::free as
        // the deleter here and below.
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The top-level window that process `pid` shows with the given title.
    std::optional<xcb_window_t> windowOf(qint64 pid, const QByteArray& title)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // The query lists direct children of the first screen's root, so a window placed inside a
        // window manager's frame is not among them.
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr),
            &std::free);
        if (!tree) {
            return std::nullopt;
        }
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        const xcb_atom_t nameAtom = atom("_NET_WM_NAME");
        const xcb_atom_t utf8 = atom("UTF8_STRING");
        // This array lies inside the tree reply and lasts as long as `tree` does.
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const QByteArray owner = property(children[i], pidAtom, XCB_ATOM_CARDINAL);
            uint32_t ownerPid = 0;
            // A window without the property, or one that vanished since the query, gives an empty
            // array and is passed over before the copy.
            if (owner.size() != sizeof ownerPid) {
                continue;
            }
            std::memcpy(&ownerPid, owner.constData(), sizeof ownerPid);
            // The process and title alone could match a window not yet on the screen, so it also
            // has to be viewable.
            if (ownerPid == pid && property(children[i], nameAtom, utf8) == title &&
                isViewable(children[i])) {
                return children[i];
            }
        }
        return std::nullopt;
    }

    // What a window manager sends when the title bar's close button is
    // pressed.
    void requestClose(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server delivers the event to the client that created the
        // window, which is the program under test.
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        // No reply is awaited, so without the flush the event could stay in the local buffer and
        // the program would never see it.
        xcb_flush(connection);
    }

private:
    // Reads at most 64 units of 32 bits, that is 256 bytes. A property that is missing or of
    // another type gives an empty array; a process id, one 32-bit item, gives 4 bytes. The bytes
    // are copied, so they outlive the reply.
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, name, type, 0, 64), nullptr),
            &std::free);
        if (!reply) {
            return QByteArray();
        }
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    bool isViewable(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(connection,
                                            xcb_get_window_attributes(connection, window), nullptr),
            &std::free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    xcb_connection_t* connection;
};

} // namespace

class ProgramCloseTest : public QObject {
    Q_OBJECT

private slots:
    void endsWhenItsWindowIsClosed_data();
    void endsWhenItsWindowIsClosed();
};

void ProgramCloseTest::endsWhenItsWindowIsClosed_data()
{
    QTest::addColumn<QString>("setupFile");
    // An empty name means that no file is copied and the program starts in an empty directory.
    QTest::newRow("no setup file: default rack") << QString();
    QTest::newRow("white and black")
        << QStringLiteral(KESTRUNE_FIXTURES_DIR "/window_black_off_table.cfg");
}

void ProgramCloseTest::endsWhenItsWindowIsClosed()
{
    QFETCH(QString, setupFile);
    QTemporaryDir workingDirectory;
    QVERIFY(workingDirectory.isValid());
    if (!setupFile.isEmpty()) {
        QVERIFY(
            QFile::copy(setupFile, workingDirectory.filePath(QStringLiteral("game_setup.cfg"))));
    }
    XConnection x;
    QVERIFY(x.isValid());

    QProcess program;
    program.setWorkingDirectory(workingDirectory.path());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KESTRUNE_PROGRAM), {});
    QVERIFY(program.waitForStarted());

    std::optional<xcb_window_t> window;
    // The window appears some time after the process starts, so the search is repeated for up to
    // 30 seconds. The assignment inside the condition keeps the last result, and a timeout leaves
    // the test here, so `window` has a value below.
    QTRY_VERIFY_WITH_TIMEOUT((window = x.windowOf(program.processId(), "Kestrune")).has_value(),
                             30000);
    // Shows that the program is still up before the request, so the exit below is not one that had
    // already happened.
    QCOMPARE(program.state(), QProcess::Running);

    x.requestClose(*window);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(ProgramCloseTest)
#include "programclosetest.moc"
