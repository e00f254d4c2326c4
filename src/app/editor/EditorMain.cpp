// orvanta: the editor window. Without options it looks for the processor on USB.
#include "DesktopIdentity.h"
#include "HidapiBackend.h"
#include "SimulatedDevice.h"
#include "SimulatedHidBackend.h"
#include "SkinImageCache.h"
#include "SocketHidBackend.h"
#include "frmEQ.h"
#include "frmProgramManager.h"
#include "frmSet.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

// The exit status for a wrong or conflicting option, and for a screenshot that cannot be written.
constexpr int kExitUsage = 2;

// Prints the message on standard error with the program's name in front and returns the usage
// status, so main can write `return Fail(...)`.
int Fail(const QString& message) {
    std::fprintf(stderr, "orvanta: %s\n", message.toLocal8Bit().constData());
    return kExitUsage;
}

// Runs events until `done` holds or `ms` have passed.
template <class Done>
void RunUntil(Done done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

// Opens one of the main window's secondary windows and draws it into `out`. The modal ones are drawn
// from inside their own event loop, then closed.
bool ShootSecondaryWindow(orv::frmEQ& window, const QString& name, const QString& out) {
    bool saved = false;
    auto shoot = [&](QWidget* w) {
        if (!w) return;
        // Waits up to one second for the window to show before drawing it.
        RunUntil([&] { return w->isVisible(); }, 1000);
        QCoreApplication::processEvents();
        saved = w->grab().save(out, "PNG");
    };
    orv::SecondaryWindows& secondary = window.SecondaryPart();
    if (name == QLatin1String("set")) {
        window.cmdOption_Click();
        shoot(secondary.DeviceControl());
    } else if (name == QLatin1String("password")) {
        window.cmdSetupPassword_Click();
        shoot(secondary.PasswordWindow());
    } else {
        // The modal windows' open calls do not return until the window closes. This timer is
        // queued before the call, fires inside the window's own event loop, draws the active modal
        // widget and closes it so the open call can return.
        QTimer::singleShot(0, &window, [&] {
            shoot(QApplication::activeModalWidget());
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        if (name == QLatin1String("effect"))
            window.OpenEffectWindow();
        else
            window.OpenRecordingWindow();
    }
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    // The options are read before the application exists: help, version and a wrong option need no display.
    QStringList arguments;
    // QCommandLineParser takes a QStringList, so argv is converted here before any application
    // object exists.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // The name and version are set first because the parser's help and version output use them.
    QCoreApplication::setApplicationName(QStringLiteral("orvanta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Orvanta, the editor of the MV520 karaoke and audio processor."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption simulate(QStringLiteral("simulate"), QStringLiteral("Work with the simulated device built into the program."));
    const QCommandLineOption reduced(QStringLiteral("reduced"), QStringLiteral("With --simulate: simulate the reduced model."));
    const QCommandLineOption socket(QStringLiteral("hid-socket"),
                                    QStringLiteral("Talk to a device played on this Unix socket (orvanta-cli devsim --socket)."),
                                    QStringLiteral("PATH"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Draw the window into this PNG file and exit."),
                                        QStringLiteral("OUT.png"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("With --screenshot: show page N (0..7) first."), QStringLiteral("N"));
    const QCommandLineOption secondary(QStringLiteral("window"),
                                       QStringLiteral("With --screenshot: draw this window instead of the main one: set (设备控制), "
                                                      "effect (专业设置), record (录音调节) or password (密码管理)."),
                                       QStringLiteral("NAME"));
    parser.addOptions({simulate, reduced, socket, screenshot, page, secondary});
    if (!parser.parse(arguments)) return Fail(parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QString text = parser.helpText();
        // Shows the program as orvanta in the help text's program-name placeholder.
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("orvanta"));
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("orvanta %s\n", ORVANTA_VERSION);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return Fail(QStringLiteral("unexpected argument \"%1\"; see --help").arg(parser.positionalArguments().front()));
    // Each option that only modifies another is refused without it. --simulate and --hid-socket
    // cannot both pick the backend.
    if (parser.isSet(reduced) && !parser.isSet(simulate)) return Fail(QStringLiteral("--reduced needs --simulate"));
    if (parser.isSet(simulate) && parser.isSet(socket)) return Fail(QStringLiteral("--simulate and --hid-socket exclude each other"));
    if (parser.isSet(socket) && parser.value(socket).isEmpty()) return Fail(QStringLiteral("--hid-socket needs a path"));
    if (parser.isSet(page) && !parser.isSet(screenshot)) return Fail(QStringLiteral("--page needs --screenshot"));
    int pageIndex = 0;
    if (parser.isSet(page)) {
        bool ok = false;
        pageIndex = parser.value(page).toInt(&ok);
        // Page numbers outside 0..7 and text that is not a number are refused.
        if (!ok || pageIndex < 0 || pageIndex > 7) return Fail(QStringLiteral("--page takes a page number 0..7"));
    }
    if (parser.isSet(screenshot) && parser.value(screenshot).isEmpty()) return Fail(QStringLiteral("--screenshot needs a file name"));
    const QStringList windowNames = {QStringLiteral("set"), QStringLiteral("effect"), QStringLiteral("record"), QStringLiteral("password")};
    if (parser.isSet(secondary) && !parser.isSet(screenshot)) return Fail(QStringLiteral("--window needs --screenshot"));
    if (parser.isSet(secondary) && !windowNames.contains(parser.value(secondary)))
        return Fail(QStringLiteral("--window takes one of: %1").arg(windowNames.join(QStringLiteral(", "))));

    // A screenshot needs no display: without one it is drawn off screen.
    if (parser.isSet(screenshot) && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    orv::ApplyDesktopIdentity();
    QTranslator qtTexts;
    // Qt's own texts are loaded in Simplified Chinese whatever the system locale is. If that file
    // is not found, they stay untranslated.
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // The skin images are loaded once before any window is built.
    orv::SkinImageCache::Instance().Load();

    orv::SteadyClock clock;
    // The simulated device is declared before the backend that refers to it, so it is destroyed
    // after that backend.
    std::unique_ptr<orv::SimulatedDevice> device;
    std::unique_ptr<orv::HidBackend> backend;
    if (parser.isSet(simulate)) {
        orv::SimSettings settings;
        settings.model = parser.isSet(reduced) ? orv::DeviceModel::Reduced : orv::DeviceModel::Full;
        device = std::make_unique<orv::SimulatedDevice>(clock, settings);
        backend = std::make_unique<orv::SimulatedHidBackend>(*device);
    } else if (parser.isSet(socket)) {
        backend = std::make_unique<orv::SocketHidBackend>(parser.value(socket).toStdString());
    } else {
        // Without --simulate or --hid-socket the editor looks for the processor on USB through
        // hidapi.
        backend = std::make_unique<orv::HidapiBackend>();
    }

    orv::EditorEnvironment env;
    env.backend = backend.get();
    // The window is declared after the backend, so it is destroyed before the backend its
    // environment points to.
    orv::frmEQ window(env);
    window.show();

    // Without --screenshot the normal event loop runs until the user quits.
    if (!parser.isSet(screenshot)) return QApplication::exec();

    // A screenshot with a device shows what the device holds: the first read ends first.
    orv::Communications& link = window.Link();
    // Only the simulated and socket devices are waited for, up to five seconds, until the link is
    // online and no automatic read or bulk transfer is still running.
    if (parser.isSet(simulate) || parser.isSet(socket))
        RunUntil([&] { return link.Online && !link.AutoReadPending && !link.BulkRunning(); }, 5000);
    RunUntil([&] { return window.Activated(); }, 2000);
    // Without --page, pageIndex is 0, so the window is also switched when it opened on another
    // page.
    if (parser.isSet(page) || window.Model().CurrentPage != pageIndex) window.cmdPage_Click(pageIndex);
    // The graph redraws on its own one-shot timer after a page is loaded.
    RunUntil([&] { return !window.Graph().tmrDrawWave().isActive(); }, 1000);
    QCoreApplication::processEvents();
    const QString out = parser.value(screenshot);
    if (parser.isSet(secondary)) {
        const bool saved = ShootSecondaryWindow(window, parser.value(secondary), out);
        // The link is marked closing before main returns and the window is destroyed, on the
        // secondary-window path as well as the main one.
        link.Closing = true;
        return saved ? 0 : Fail(QStringLiteral("cannot write %1").arg(out));
    }
    if (!window.grab().save(out, "PNG")) return Fail(QStringLiteral("cannot write %1").arg(out));
    link.Closing = true;
    return 0;
}
