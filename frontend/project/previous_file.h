#pragma once

#include <string>
#include <system_error>

namespace velmor::project {

// A result file of the previous run (report, plot-data or monitor file), moved aside for the length of one
// engine call, so that only a file this call writes is taken for its result: put back when the call fails,
// is refused or writes nothing, deleted when the call's own file stands.
class TPreviousFile {
  public:
    // Moves the file at `Path`, when there is one, to `Path` + ".previous", after putting back one left
    // there (PutBackLeft). When either fails, nothing is moved and Fault says why.
    explicit TPreviousFile(std::string Path);
    // Puts the previous file back unless it was deleted.
    ~TPreviousFile();
    TPreviousFile(const TPreviousFile&) = delete;
    TPreviousFile& operator=(const TPreviousFile&) = delete;

    const std::string& Path() const { return path_; }
    // Empty when the previous file lies aside or there was none; otherwise the system's reason why it could
    // not be moved: a call would then overwrite the only copy of the earlier results, and must not be made.
    const std::string& Fault() const { return fault_; }
    // Whether the call left a file of its own at the path.
    bool Written() const;
    // The call's file stands: the previous one is deleted.
    void DeletePrevious();
    // The previous file returns to its place; with no previous file, a file the call left there is removed.
    void PutBack();

    // A file at `Path` + ".previous" was left by a run that never ended: it is the only copy of the earlier
    // results, so it goes back in place of the unfinished file that run left at `Path`. False, with the
    // system's reason in `Error`, when it is there and cannot go back.
    static bool PutBackLeft(const std::string& Path, std::error_code& Error);

  private:
    std::string path_, aside_;
    bool asideHeld_ = false;  // the previous file lies at aside_
    std::string fault_;
    bool settled_ = false;
};

}  // namespace velmor::project
