/*
** Cancelling works through the library's progress report: once Cancel is
** pressed, the next report throws, and the writer cleans up as after any
** failure (the temporary file goes, a previous output stays). A window
** that closes abandons the check of a written client the same way. Reports
** are posted only when the thousandths change, so the window's queue never
** fills with them.
*/
#include "builder/build_worker.h"

#include "platform/failure.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace tessarwick::builder {

struct BuildJob {
    HWND window = nullptr;
    client::ClientSpec spec;
    std::atomic<bool> cancel{false};
    std::atomic<bool> abandon{false};
    std::thread thread;
};

namespace {

struct Cancelled : std::runtime_error {
    Cancelled() : std::runtime_error("cancelled") {}
};

client::ProgressReport progress_for(BuildJob& job, LPARAM phase) {
    auto last = std::make_shared<long>(-1);
    return [&job, phase, last](std::uint64_t done, std::uint64_t total) {
        if (job.abandon || (phase == kPhaseWriting && job.cancel)) throw Cancelled();
        const long thousandths = total == 0 ? 1000 : static_cast<long>(done * 1000 / total);
        if (thousandths == *last) return;
        *last = thousandths;
        PostMessageW(job.window, kBuildProgress, static_cast<WPARAM>(thousandths), phase);
    };
}

// The form's checks do not see the stub; the command line would warn of these.
std::vector<platform::Message> build_warnings(const client::PreparedClient& prepared) {
    std::vector<platform::Message> warnings;
    for (const client::Finding& finding : prepared.findings) {
        if (finding.subject.kind == client::FindingSubject::Kind::stub) warnings.push_back(finding.message);
    }
    if (!prepared.memory_warning.empty()) warnings.push_back(prepared.memory_warning);
    return warnings;
}

void run(BuildJob& job) {
    auto outcome = std::make_unique<BuildOutcome>();
    outcome->output = job.spec.output;
    try {
        // The command line's build: its findings are the form's, shown already,
        // but for the stub's (build_warnings).
        job.spec.progress = progress_for(job, kPhaseWriting);
        outcome->build_warnings = build_warnings(client::build_client(job.spec));
        outcome->result = BuildOutcome::Result::built;
        try {
            outcome->report = client::inspect_client(job.spec.output, progress_for(job, kPhaseChecking));
        } catch (const Cancelled&) {
            // abandoned: nobody reads the report
        } catch (const std::exception& failure) {
            outcome->report_failure = platform::failure_message(failure);
        }
    } catch (const Cancelled&) {
        outcome->result = BuildOutcome::Result::cancelled;
    } catch (const std::exception& failure) {
        outcome->failure = platform::failure_message(failure);
    }
    // Posting fails only when the window is gone: the outcome then has no reader.
    if (PostMessageW(job.window, kBuildEnded, 0, reinterpret_cast<LPARAM>(outcome.get()))) outcome.release();
}

}  // namespace

BuildJobHandle start_build(HWND window, client::ClientSpec spec) {
    BuildJobHandle job(new BuildJob);
    job->window = window;
    job->spec = std::move(spec);
    job->thread = std::thread(run, std::ref(*job));
    return job;
}

void cancel_build(BuildJob& job) {
    job.cancel = true;
}

void abandon_build(BuildJob& job) {
    job.cancel = true;
    job.abandon = true;
}

void BuildJobEnd::operator()(BuildJob* job) const {
    if (job->thread.joinable()) job->thread.join();
    delete job;
}

std::unique_ptr<BuildOutcome> take_outcome(LPARAM lparam) {
    return std::unique_ptr<BuildOutcome>(reinterpret_cast<BuildOutcome*>(lparam));
}

}  // namespace tessarwick::builder
