#include "core/desktop/EditLink.h"

#include "core/errors/Traced.h"
#include "core/files/LinkFile.h"
#include "core/files/ProgramFolders.h"

#include "host/DesktopApplications.h"
#include "host/Drives.h"
#include "host/File.h"
#include "host/Shell.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Stands for the file while the editor's command becomes the link's template; no Exec
// line holds a control character.
constexpr char FileMarker = '\x01';

// "%" starts the link's placeholders, so a literal one is written "%%"; the file is "%t%".
std::string TemplateArgument(const std::string& argument)
{
    std::string result;
    for (const char c : argument) {
        if (c == '%')
            result += "%%";
        else if (c == FileMarker)
            result += "%t%";
        else
            result += c;
    }
    return result;
}

struct TEditorCommand
{
    std::string Name;
    std::vector<std::string> Command;
};

// The desktop's text editor: its first application for plain text that can be started
// where it shows, one run in a terminal ("Terminal=true") inside the desktop's terminal
// emulator, which is then the command's program.
std::optional<TEditorCommand> FindTextEditor()
{
    for (const host::DesktopApplication& application : host::ApplicationsForType("text/plain")) {
        std::vector<std::string> command = host::ExecCommandForFile(application, std::string(1, FileMarker));
        if (!command.empty())
            return TEditorCommand{application.Name, std::move(command)};
    }
    return std::nullopt;
}

} // namespace

void MakeEditLinkWhenMissing()
{
    TTraced trace;
    trace.Run([&] {
        const std::string linkFileName = GetEditLinkFileName();
        if (host::PathExists(linkFileName))
            return;
        const std::optional<TEditorCommand> editor = FindTextEditor();
        if (!editor)
            return;
        const std::optional<std::string> program = host::HostToWindows(editor->Command.front());
        if (!program)
            return;
        std::vector<std::string> arguments;
        for (size_t i = 1; i < editor->Command.size(); ++i)
            arguments.push_back(TemplateArgument(editor->Command[i]));
        TLinkFile link;
        link.Target = *program;
        link.Arguments = host::JoinWindowsCommandLine(arguments);
        link.Description = editor->Name;
        link.ShowCmd = 1;
        link.Save(linkFileName, false);
        trace.TakeOver();
    });
}
