// The page's report of one run, as JSON in UTF-8:
// {"status", "refusal", "words", "notes", "jobs"}: the run's status; the
// failure sentence of a run refused before any job (switches that do not
// go together); what the run makes of each word of the command line and
// the notes on them (word_report.h); each job as job_report.h gives it.
#pragma once

#include <string>
#include <vector>

#include "run/run.h"

class run_report final : public run_observer {
public:
    void job_done(const job& work, const job_result& result, const job_view& view) override;

    // The arguments are those that the run was given.
    std::string text(const std::vector<std::string>& arguments, int status) const;

private:
    std::string jobs_;
};
