#include <gtest/gtest.h>

#include <functional>

#include "rbridge/RProbe.hpp"
#include "rbridge/RProcess.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/RScriptWriter.hpp"

namespace tesmora::rbridge {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::RRunProgram;

// Stands in for R: looks at the files the run is given (while it runs, `during` may do what another
// copy of the program would), then writes the log it was given where the request names it.
class WatchingR : public RProcess {
public:
    explicit WatchingR(Lines log) : log_(std::move(log)) {}

    std::function<void()> During;
    fs::path Script;  // as R would find it
    Lines ScriptSeen;
    std::optional<Lines> DataSeen;  // the table, by the path the script reads it from

    ui::ProcessResult Run(ui::Host&, const ui::ProcessRequest& request) override {
        const std::string script = request.Arguments[5];
        Script = fs::weakly_canonical(request.WorkingDir / script);
        if (During) During();
        ScriptSeen = io::ReadTextFile(Script).value_or(Lines{"<none>"});
        for (const std::string& line : ScriptSeen) {
            const std::size_t from = line.find("\"../");
            if (from == std::string::npos) continue;
            const std::string path = line.substr(from + 1, line.find('"', from + 1) - from - 1);
            DataSeen = io::ReadTextFile(request.WorkingDir / path);
        }
        EXPECT_TRUE(io::WriteTextFile(request.WorkingDir / request.Arguments.back(), log_));
        return {ui::ProcessOutcome::Finished, 0, {}};
    }

private:
    Lines log_;
};

// What another copy of the program left under the probe's old names beside the work folder: a log
// that says R refused accents, a script and a table of its own.
void LeaveOtherCopysFiles(const fs::path& base) {
    EXPECT_TRUE(io::WriteTextFile(base / "Rchk.r.Rout", {"Error: invalid multibyte character in parser at line 1"}));
    EXPECT_TRUE(io::WriteTextFile(base / "Rchk.r", {"other copy's script"}));
    EXPECT_TRUE(io::WriteTextFile(base / "dt.txt", {"other copy's table"}));
}

void ExpectOtherCopysFilesUntouched(const fs::path& base) {
    EXPECT_EQ(io::ReadTextFile(base / "Rchk.r.Rout"), Lines{"Error: invalid multibyte character in parser at line 1"});
    EXPECT_EQ(io::ReadTextFile(base / "Rchk.r"), Lines{"other copy's script"});
    EXPECT_EQ(io::ReadTextFile(base / "dt.txt"), Lines{"other copy's table"});
}

// The probe runs from a folder of its own beside the work folder, which goes with its files
// afterwards; the script reads the probe's own table, and the files of the old fixed names that
// another copy left there are neither read nor deleted. A second copy's probe made and given up
// during the run (as one refused the work folder does) touches none of this run's files.
TEST(RProbe, RunsFromAFolderOfItsOwnThatNoOtherProbeMeets) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        RRunProgram p;
        p.f.Frame().RProgPath = test::kFakeR.string();
        const fs::path base = fs::canonical(p.f.Frame().BaseDir);
        LeaveOtherCopysFiles(base);
        auto r = std::make_shared<WatchingR>(refused ? Lines{"> names(dt) <- c(\"", "Error: unexpected character"}
                                                     : Lines{"> fit <- sem(model, data = dt)"});
        p.f.program->RBridge.Process = r;
        r->During = [&] {
            RProbe other(*p.f.program);
            EXPECT_TRUE(other.Write({"other probe"}, RProbe::Data::Table));
        };

        RRun run;
        {
            RProbe probe(*p.f.program);
            ASSERT_TRUE(probe.Write({"dat <- read.delim(" + RString(probe.DataPath()).value() + ")", "probe"},
                                    RProbe::Data::Table));
            run = probe.Run();
            EXPECT_EQ(RRefusedAccents(run), refused);
            EXPECT_EQ(fs::weakly_canonical(run.Log), r->Script.string() + ".Rout");
        }
        EXPECT_EQ(p.f.program->RBridge.RRunMode, 0);
        EXPECT_EQ(r->Script.filename(), "Rchk.r") << "the busy line names the step by the script's name";
        EXPECT_EQ(r->Script.parent_path().parent_path(), base);
        EXPECT_NE(r->Script.parent_path(), base);
        EXPECT_EQ(r->ScriptSeen.back(), "probe");
        EXPECT_EQ(r->DataSeen, (Lines{"X1\tX2\tY1", "1\t0\t0", "2\t2\t4", "3\t6\t18", "4\t12\t48", "5\t20\t100",
                                      "6\t30\t180", "7\t42\t294", "8\t56\t448", "9\t72\t648", "10\t90\t900"}));
        EXPECT_FALSE(fs::exists(r->Script.parent_path())) << "the probe's folder goes with its files";
        ExpectOtherCopysFilesUntouched(base);
        EXPECT_EQ(p.RReport(), Lines{"R run report"}) << "a probe's log stays out of the run report";
    }
}

// A copy refused the R work folder still makes its probe, which fails without touching what
// another copy's probe has beside the work folder.
TEST(RProbe, ACopyRefusedTheWorkFolderLeavesTheOtherCopysFilesAlone) {
    RRunProgram p;
    p.f.Frame().RProgPath = test::kFakeR.string();
    const fs::path base = fs::canonical(p.f.Frame().BaseDir);
    LeaveOtherCopysFiles(base);
    p.f.program->RBridge.WorkFolderRefused = true;
    {
        RProbe probe(*p.f.program);
        EXPECT_TRUE(probe.Write({"probe"}, RProbe::Data::Table));
        const RRun run = probe.Run();
        EXPECT_EQ(run.Failed, RFailure::WorkFolderRefused);
        EXPECT_FALSE(RRefusedAccents(run));
    }
    ExpectOtherCopysFilesUntouched(base);
    for (const fs::directory_entry& entry : fs::directory_iterator(base)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("Rchk_")) << entry.path();
    }
}

}  // namespace
}  // namespace tesmora::rbridge
