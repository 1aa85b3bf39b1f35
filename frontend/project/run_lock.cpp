#include "project/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "project/file_names.h"

namespace velmor::project {

namespace {

int openFolder(const std::string& Folder) {
    return open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool sameFolder(int A, int B) {
    struct stat a = {}, b = {};
    return A >= 0 && B >= 0 && fstat(A, &a) == 0 && fstat(B, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// False only when another open description holds the lock: any other failure lets the run go on unlocked.
bool lockFolder(int Folder) {
    return Folder < 0 || flock(Folder, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

}  // namespace

std::string TRunLock::Take(const std::string& ProjectFile, const std::string& WorkingFolder) {
    Release();
    project_ = openFolder(ExtractFileDir(ProjectFile));
    working_ = openFolder(WorkingFolder);
    // A second lock of one folder would conflict with the first: flock locks belong to the open description.
    if (sameFolder(project_, working_)) {
        close(working_);
        working_ = -1;
    }
    std::string busy;
    if (!lockFolder(project_))
        busy = "Another run is using the folder of " + ProjectFile + ".";
    else if (!lockFolder(working_))
        busy = "Another run is using the working folder " + WorkingFolder + ".";
    if (!busy.empty()) {
        Release();
        return busy + " Run the project again when that run has ended.";
    }
    taken_ = true;
    return busy;
}

void TRunLock::Release() {
    // Closing the last descriptor of a folder releases its lock.
    for (int* folder : {&project_, &working_}) {
        if (*folder >= 0) close(*folder);
        *folder = -1;
    }
    taken_ = false;
}

}  // namespace velmor::project
