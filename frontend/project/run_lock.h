#pragma once

#include <string>

namespace velmor::project {

// Holds the folders of one run of the engine for the whole run, against every other run of this program or
// of velmor-run: the project's folder, where the result files and their ".previous" copies lie, and the
// working folder, where the run-control file and the engine's scratch files lie. The lock is an advisory
// lock on the folder itself: it needs no right to write there, a save that replaces the project file leaves
// it in place, and it goes with the process when that dies. Being per folder, it keeps two projects of one
// folder from running at once too: a lock file of its own could not be made in a folder the run cannot write.
class TRunLock {
  public:
    TRunLock() = default;
    ~TRunLock() { Release(); }
    TRunLock(const TRunLock&) = delete;
    TRunLock& operator=(const TRunLock&) = delete;

    // Takes the folder of `ProjectFile` and `WorkingFolder`, once when they are one folder (an empty folder
    // name is the current directory). Empty when the run may go on; otherwise the message that refuses it,
    // naming the project or the working folder, and nothing is held. Where the file system has no such locks,
    // or the folder cannot be opened, the run goes on unlocked.
    std::string Take(const std::string& ProjectFile, const std::string& WorkingFolder);
    // Whether Take let the run go on and nothing was released since.
    bool Taken() const { return taken_; }
    void Release();

  private:
    int project_ = -1, working_ = -1;  // open descriptors of the folders, -1 when none
    bool taken_ = false;
};

}  // namespace velmor::project
