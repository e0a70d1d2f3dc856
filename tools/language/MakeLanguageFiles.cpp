// Writes the caption and hint files of both interface languages from the language table:
//   make_language_files <table.tsv> <output folder>
// A table with problems writes nothing and fails the build.

#include <filesystem>
#include <iostream>

#include "run/LanguageTable.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"

using namespace tesmora;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_language_files <table.tsv> <output folder>\n";
        return 2;
    }
    const std::filesystem::path tablePath = argv[1];
    const std::filesystem::path folder = argv[2];
    std::optional<std::string> bytes = io::ReadFileBytes(tablePath);
    if (!bytes) {
        std::cerr << tablePath.string() << ": cannot be read\n";
        return 1;
    }
    run::LanguageTable table = run::ParseLanguageTable(io::DecodeFileText(*bytes));
    for (const std::string& problem : table.Problems) std::cerr << tablePath.string() << ": " << problem << '\n';
    if (!table.Problems.empty()) return 1;

    run::LanguageFiles files = run::BuildLanguageFiles(table.Entries);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const auto& [name, lines] : files.Named()) {
        io::WriteResult written = io::WriteTextFile(folder / name, *lines);
        if (!written) {
            std::cerr << written.Error(true) << '\n';
            return 1;
        }
    }
    return 0;
}
