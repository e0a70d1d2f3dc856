#pragma once
// What an SPSS system file (.sav, or .zsav, whose dictionary is not compressed) holds beyond its
// variables and cases, read from its own dictionary records: the table keeps none of it, so the
// import names it. Nothing in the file is trusted: a record that runs past the end of the file
// or a record type the format lacks ends the reading with what was found before it.

#include <cstdint>
#include <optional>
#include <string>

#include "datamgmt/WarningTexts.hpp"
#include "io/ByteSource.hpp"

namespace tesmora::datamgmt {

struct SavExtras {
    std::string WeightVariable;  // its name in the file; empty when the cases are not weighted
    bool WeightIsText = false;   // the weight names a text variable, by which SPSS weights no case
    std::string FileLabel;       // without the blanks that pad it; empty when there is none
    int DocumentLines = 0;
    NamedList MultipleResponseSets;  // their names, "$" included
    bool Any() const {
        return !WeightVariable.empty() || !FileLabel.empty() || DocumentLines > 0 || !MultipleResponseSets.Empty();
    }
};

SavExtras ReadSavExtras(const io::ByteSource& file);

// Whether the header gives 0 cases while data follow the dictionary, so that the header's case
// count and the data disagree: any byte of an uncompressed file, any bytecode of a
// bytecode-compressed file but the one that ends the data, any block of a zlib-compressed file
// that unpacks to bytes. False too when the dictionary cannot be read to its end.
bool SavHeaderGivesNoCasesButDataFollow(const io::ByteSource& file);

// The number of cases the file's header gives; nothing when the header leaves it open (-1), as a
// writer may, or cannot be read.
std::optional<std::int64_t> SavHeaderCases(const io::ByteSource& file);

}  // namespace tesmora::datamgmt
