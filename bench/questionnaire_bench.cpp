// The questionnaire tools at size: the puzzle merge of 100,000 rows with two secondary keys
// (goal: under 1 s), and 10,000 posts of a 200-variable questionnaire to its collecting script
// under PHP's own server (goal: under 5 ms per post on average); a smaller merge and fewer posts
// when told. Run by hand: build/bench/questionnaire_bench [rows posts]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/datamgmt/PhpServer.hpp"
#include "datamgmt/CollectForm.hpp"
#include "datamgmt/PuzzleMerge.hpp"
#include "io/FileIo.hpp"
#include "table/DataTable.hpp"
#include "ui/CellTable.hpp"

namespace {

using namespace tesmora;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Rows in threes: a row with the primary key and part A, a row pointing to it through the first
// secondary key with part B, and one through the second with part C.
void PuzzleMergeAtSize(int rows) {
    const int items = 20;
    ui::CellTable data;
    ui::CellTable vars;
    data.SetSize(3 + items + 1, rows + 1);
    vars.SetSize(table::VarColumnCount, 3 + items + 1);
    for (int row = 1; row <= rows; ++row) {
        const std::string id = std::to_string((row - 1) / 3 + 1);
        const int part = (row - 1) % 3;
        data.SetCell(1 + part, row, id);
        for (int item = part; item < items; item += 3) data.SetCell(4 + item, row, std::to_string(row % 7));
    }
    const Clock::time_point start = Clock::now();
    datamgmt::PuzzleMerge(data, vars, 1, {2, 3});
    std::printf("puzzle merge of %d rows, two secondary keys: %.1f ms, %d rows kept\n", rows, MillisecondsSince(start),
                data.RowCount() - 1);
}

void PostsAtSize(int posts) {
    const int variables = 200;
    ui::CellTable vars;
    vars.SetSize(table::VarColumnCount, variables + 1);
    for (int row = 1; row <= variables; ++row) {
        vars.SetCell(table::VarShortName, row, "v" + std::to_string(row));
        vars.SetCell(table::VarLongName, row, "Question " + std::to_string(row));
        vars.SetCell(table::VarType, row, "num=0_100;");
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "questionnaire_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "web");
    std::filesystem::create_directories(folder / "q_data");
    const datamgmt::CollectPlan plan = datamgmt::PlanCollectForm(vars, std::vector<bool>(variables, true));
    (void)io::WriteTextFile(folder / "web" / "q.php", datamgmt::CollectPhpScriptLines(plan, {"q", "q_t", "", "../q_data/"}, true));
    (void)io::WriteTextFile(folder / "q_data" / "q.szam", {"0"});
    std::string body;
    for (int row = 1; row <= variables; ++row) body += "d_" + std::to_string(row) + "=" + std::to_string(row % 100) + "&";
    {
        test::PhpServer server(folder / "web");
        if (!server.Running()) {
            std::printf("php -S could not be started\n");
            return;
        }
        const Clock::time_point start = Clock::now();
        int failed = 0;
        for (int i = 0; i < posts; ++i)
            if (server.Post("/q.php", body).Status != 200) ++failed;
        std::printf("%d posts of %d variables: %.3f ms per post, %d failed\n", posts, variables,
                    MillisecondsSince(start) / posts, failed);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    const bool told = argc == 3;
    PuzzleMergeAtSize(told ? std::max(3, std::atoi(argv[1])) : 100000);
    PostsAtSize(told ? std::max(1, std::atoi(argv[2])) : 10000);
}
