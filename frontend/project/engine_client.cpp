/*
 * Loads the analysis engine as a shared library, calls its entry once and unloads it again.
 * TSharedLibraryLoader wraps dlopen, dlsym and dlclose around one handle. TEngineClient checks the
 * library file, loads it through a TEngineLoader, and calls the entry with kInterfaceNumber,
 * optionally through a wrapper that returns the console text; it always unloads and removes the
 * run-control file afterwards. Run adds the guards around that call: the run-control check, the
 * run lock and setting earlier results aside, then judging the outcome. RunEngineOnce skips those
 * guards.
 */
#include "project/engine_client.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "project/file_names.h"
#include "project/library_file.h"
#include "project/previous_file.h"

namespace velmor::project {

TSharedLibraryLoader::~TSharedLibraryLoader() {
    Unload();
}

// Any library already loaded is unloaded first, so the loader holds at most one handle; on failure
// the answer is null and Fault says why.
TEngineEntry TSharedLibraryLoader::Load(const std::string& Path, std::string& Fault) {
    Unload();
    // RTLD_LOCAL: the engine's symbols never resolve anything of the caller, nor the other way round.
    handle_ = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        Fault = "cannot load " + Path + ": " + dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<TEngineEntry>(dlsym(handle_, kEngineEntryName));
    // A library without the entry is closed again at once, so a failed Load leaves nothing loaded.
    if (entry == nullptr) {
        Unload();
        Fault = Path + " has no entry " + kEngineEntryName;
    }
    return entry;
}

void TSharedLibraryLoader::Unload() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
}

TEngineClient::TEngineClient(TRunFileNames Names, std::string Library, TEngineLoader& Loader)
    : names_(std::move(Names)), library_(std::move(Library)), loader_(Loader) {}

TEngineClient::~TEngineClient() {
    // call clears entry_ itself, so after a call the destructor unloads nothing more.
    if (entry_ != nullptr) loader_.Unload();
}

void TEngineClient::writeRunControl() const {
    WriteRunControlFile(kRunControlFileName, names_);
}

bool TEngineClient::load(std::string& fault) {
    // The system's loader maps a damaged file and faults when it touches what is missing: checked first.
    fault = LibraryFileFault(library_);
    if (!fault.empty()) return false;
    entry_ = loader_.Load(library_, fault);
    return entry_ != nullptr;
}

void TEngineClient::call(const TCallWrapper& wrap) {
    // The library is unloaded and the run-control file deleted however the call ends, so a later run can start.
    struct End {
        TEngineClient& client;
        ~End() {
            client.entry_ = nullptr;
            client.loader_.Unload();
            std::remove(kRunControlFileName);
        }
    } end{*this};
    // Cleared first so nothing from an earlier call remains in the result or the console text.
    result_ = 0;
    console_.clear();
    const auto enter = [this] { result_ = entry_(kInterfaceNumber); };
    // With a wrapper, the wrapper runs the entry and its answer becomes the console text; without
    // one, console_ stays empty.
    if (wrap) {
        console_ = wrap(enter);
    } else {
        enter();
    }
}

TEngineRun TEngineClient::Run(TRunLock& Lock, const TCallWrapper& Wrap) {
    TEngineRun run;
    run.Fault = RunControlRefusal(names_);
    if (!run.Fault.empty()) {
        run.Step = TEngineRun::TStep::RunControlRefused;
        return run;
    }
    // A lock the caller already holds is kept; otherwise it is taken for the input file and the
    // current folder, and a refusal means another run holds it.
    if (!Lock.Taken()) {
        std::error_code ignored;
        run.Fault = Lock.Take(names_.Input, std::filesystem::current_path(ignored).string());
        if (!run.Fault.empty()) {
            run.Step = TEngineRun::TStep::OtherRun;
            return run;
        }
    }
    // The previous files go aside first: on every return before the call they come back as they go out of
    // scope.
    TPreviousFile report(names_.Report), plot(names_.Plot), monitor(names_.Monitor);
    for (const TPreviousFile* previous : {&report, &plot, &monitor}) {
        if (previous->Fault().empty()) continue;
        run.Step = TEngineRun::TStep::PreviousNotMoved;
        run.Fault = "The analysis was not run: the earlier results in the folder " + ExtractFileDir(previous->Path()) +
                    " cannot be kept while it runs, since " + ExtractFileName(previous->Path()) +
                    " cannot be moved aside (" + previous->Fault() + ").";
        return run;
    }
    writeRunControl();
    // A library still loaded through the shared loader means another call is in progress, so this
    // run stops without calling.
    if (loader_.Loaded()) {
        run.Step = TEngineRun::TStep::LibraryInUse;
        return run;
    }
    if (!load(run.Fault)) {
        run.Step = TEngineRun::TStep::NotLoaded;
        return run;
    }
    call(Wrap);
    run.Call =
        JudgeRunCall(result_, names_.Report, report.Written(), names_.Plot, plot.Written(), ConsoleLines(console_));
    // Only a finished or stopped call counts as a run: the earlier files are deleted; for any
    // other end they are put back.
    const bool ran = run.Call.End == TRunCall::TEnd::Finished || run.Call.End == TRunCall::TEnd::Stopped;
    for (TPreviousFile* previous : {&report, &plot, &monitor}) {
        if (ran)
            previous->DeletePrevious();
        else
            previous->PutBack();
    }
    return run;
}

std::int32_t RunEngineOnce(const TRunFileNames& Names, const std::string& Library) {
    TSharedLibraryLoader loader;
    TEngineClient client(Names, Library, loader);
    client.writeRunControl();
    std::string fault;
    // -1 stands for a library that failed the file check or did not load; the fault text is
    // dropped.
    if (!client.load(fault)) return -1;
    client.call(nullptr);
    return client.result_;
}

void PutBackResultsOfUnendedRun(const std::string& InputFileName) {
    TRunLock lock;
    // The lock is taken first so the files of a run that is still going are left alone; a refused
    // lock returns with nothing changed.
    if (!lock.Take(InputFileName, ExtractFileDir(InputFileName)).empty()) return;
    const TRunFileNames names = RunFileNames(InputFileName);
    std::error_code ignored;
    for (const std::string* file : {&names.Report, &names.Plot, &names.Monitor})
        TPreviousFile::PutBackLeft(*file, ignored);
}

}  // namespace velmor::project
