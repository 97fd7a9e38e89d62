#pragma once
// What the command line makes for itself goes again on every way out. Its owner removes it on a
// return; for a run killed by a signal (SIGINT, SIGTERM, even SIGKILL) the work runs in a child
// process, and the parent, which only waits, removes what the child listed once it has ended.
// A signal sent to the parent is passed on to the child, and the parent ends as the child did.

#include <filesystem>
#include <functional>

namespace tinctoria_cli {

// Runs `work` in a child and returns its exit status; returns in the child too, with what `work`
// returned. Call it before the process starts any thread.
int RunCleaningUp(const std::function<int()>& work);

// The same for work that seldom lists anything: it runs in this process, and a child takes it
// over only at its first RemoveAtExit, the parent ending there as the child ends. Its first
// listing must come before it starts any thread.
int RunCleaningUpOnceListed(const std::function<int()>& work);

// Lists a folder, or a file made empty for a later write, for removal should the child end
// before it says ForgetAtExit. A listed file that is no longer empty is left alone.
void RemoveAtExit(const std::filesystem::path& path);
void ForgetAtExit(const std::filesystem::path& path);

}  // namespace tinctoria_cli
