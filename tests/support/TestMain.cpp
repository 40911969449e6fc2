#include "support/TestSupport.h"
#include "support/Waiting.h"

#include "core/desktop/Application.h"
#include "core/errors/Error.h"
#include "core/forms/ModalSeam.h"
#include "core/text/FormatSettings.h"

#include "host/Drives.h"
#include "host/FaultInjection.h"
#include "host/MediaDevice.h"
#include "host/Process.h"
#include "host/VideoFrames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>

namespace {

std::string TestRoot;
std::vector<uint32_t> Beeps;

// No test may wait for a person: a modal request that no script answers fails the test.
void InstallFailingAnswerer()
{
    SetModalAnswerer([](const TModalRequest& request) {
        ADD_FAILURE() << "Unanswered modal request \"" << request.Caption << "\": " << request.Text;
        return request.Dialog ? 0 : IDCANCEL;
    });
}

// Each test starts from the same state of the process-wide objects.
class FreshStatePerTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        host::ClearFaults();
        host::ResetDriveTable();
        host::MapDrive('P', TestRoot + "/program");
        host::SetProgramHostFile(TestRoot + "/program/quillomber");
        // A thumbnailer is killed at its time limit: in tests only a hung one.
        host::SetVideoThumbnailer({.TimeLimit = HangLimit});
        host::SetMediaDeviceFactory({});
        FunStatContext = TFunStatContext();
        FormatSettings = TFormatSettings();
        Beeps.clear();
        InstallFailingAnswerer();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        host::ClearFaults();
        SetModalAnswerer(nullptr);
        LeaveNoProcessState();
    }

    // The active column moves the process's working folder into the folder it lists, which
    // a test's drive deletes; the trash and the registry store are the process's, under the
    // tests' data and configuration folders. A whole run then meets what a fresh process does.
    static void LeaveNoProcessState()
    {
        std::error_code ignored;
        std::filesystem::current_path(TestRoot, ignored);
        std::filesystem::remove_all(TestRoot + "/data/Trash", ignored);
        std::filesystem::remove_all(TestRoot + "/config/quillomber", ignored);
    }
};

// The temporary folder the machine names (TMPDIR), else /tmp.
std::string MachineTemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// What a desktop would choose for the screen: the tests draw on the offscreen platform at
// the scale of 1, with Qt's own style, whatever the person running them has set.
void FixTheScreen()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const char* variable :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR_ROUNDING_POLICY",
          "QT_DEVICE_PIXEL_RATIO", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
        unsetenv(variable);
}

// The media device plays through GStreamer (as the program does) into its fallback sink,
// which keeps time without a device: every sink that needs a sound server or a sound card
// is passed over, so no machine's audio set-up is met and JACK is never loaded. The audio
// devices Qt lists come from PulseAudio: it is pointed at a server that is not there.
void FixTheAudioOutput()
{
    setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
    setenv("GST_PLUGIN_FEATURE_RANK",
           "pulsesink:NONE,jackaudiosink:NONE,alsasink:NONE,osssink:NONE,oss4sink:NONE,pipewiresink:NONE,"
           "openalsink:NONE,sdlaudiosink:NONE,pulsedeviceprovider:NONE,alsadeviceprovider:NONE,"
           "pipewiredeviceprovider:NONE",
           1);
    setenv("PULSE_SERVER", ("unix:" + TestRoot + "/runtime/no-sound-server").c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
}

// The test program mounts (sticks, FUSE volumes, bind mounts) in a mount namespace of its
// own whose mounts propagate nowhere: a program killed midway takes them along, instead of
// leaving them on the machine. Called before any thread starts, so that every thread of the
// program, and every program it runs, sees the same mounts (/proc/self/mountinfo shows
// these). Where the machine refuses (a plain user), the tests mount where they may, as before.
void MountPrivately()
{
    if (unshare(CLONE_NEWNS) != 0)
        return;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        std::perror("The tests' mounts cannot be kept private");
}

void IsolateEnvironment()
{
    std::string pattern = MachineTemporaryFolder() + "/quillomber-tests-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror(("Cannot make the tests' folder " + pattern).c_str());
        std::exit(EXIT_FAILURE);
    }
    TestRoot = pattern;
    for (const char* folder : {"/home", "/config", "/data", "/cache", "/runtime", "/program"})
        std::filesystem::create_directories(TestRoot + folder);
    std::filesystem::permissions(TestRoot + "/runtime", std::filesystem::perms::owner_all);
    setenv("HOME", (TestRoot + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (TestRoot + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (TestRoot + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (TestRoot + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (TestRoot + "/runtime").c_str(), 1);
    FixTheScreen();
    FixTheAudioOutput();
    // No test may reach the session of the person running it.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

// The leak check reads these at exit. They cover memory that libraries below the media
// device allocate and keep, which no code of ours allocates or could free: glib keeps its
// first quark table once GStreamer's many names outgrow it, GStreamer's PulseAudio device
// probe keeps its context when no sound server answers, and libsrt, which the FFmpeg
// decoders load, keeps an object it makes as it starts. libdbus, below Qt's bus connection
// and the sound server client, now and then loses a string buffer of its own (1 KiB, in one
// whole run of many); it is built without frame pointers, so the report stops inside it and
// names no caller, and the sound server client's entry above cannot match it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:g_malloc\n"
           "leak:libpulse.so\n"
           "leak:libsrt-gnutls.so\n"
           "leak:libdbus-1.so\n";
}

const std::string& TestRootHostPath()
{
    return TestRoot;
}

std::vector<uint32_t>& BeepsHeard()
{
    return Beeps;
}

int main(int argc, char** argv)
{
    MountPrivately();
    IsolateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    SetBeepListener([](uint32_t type) { Beeps.push_back(type); });
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(TestRoot, ignored);
    return result;
}
