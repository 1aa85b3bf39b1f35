#include "project/previous_file.h"

#include <filesystem>
#include <utility>

namespace velmor::project {

namespace fs = std::filesystem;

namespace {
const char* const kAside = ".previous";
}  // namespace

TPreviousFile::TPreviousFile(std::string Path) : path_(std::move(Path)), aside_(path_ + kAside) {
    std::error_code error;
    if (PutBackLeft(path_, error) && fs::exists(path_, error)) {
        fs::rename(path_, aside_, error);
        asideHeld_ = !error;
    }
    if (error) fault_ = error.message();
}

TPreviousFile::~TPreviousFile() {
    if (!settled_) PutBack();
}

bool TPreviousFile::PutBackLeft(const std::string& Path, std::error_code& Error) {
    std::error_code ignored;
    // Only a run leaves a file there; anything else holds no results.
    if (!fs::is_regular_file(Path + kAside, ignored)) return true;
    fs::rename(Path + kAside, Path, Error);
    return !Error;
}

bool TPreviousFile::Written() const {
    std::error_code ignored;
    return fs::is_regular_file(path_, ignored);
}

void TPreviousFile::DeletePrevious() {
    settled_ = true;
    std::error_code ignored;
    if (asideHeld_) fs::remove(aside_, ignored);
    asideHeld_ = false;
}

void TPreviousFile::PutBack() {
    settled_ = true;
    // A file that could not be moved aside is the earlier result itself.
    if (!fault_.empty()) return;
    std::error_code ignored;
    if (asideHeld_)
        fs::rename(aside_, path_, ignored);
    else
        fs::remove(path_, ignored);
    asideHeld_ = false;
}

}  // namespace velmor::project
