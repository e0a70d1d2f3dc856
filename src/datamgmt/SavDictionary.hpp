#pragma once
// What an SPSS system file (.sav, or .zsav, whose dictionary is not compressed) holds beyond its
// variables and cases, read from its own dictionary records: the table keeps none of it, so the
// import names it. Nothing in the file is trusted: a record that runs past the end of the file
// or a record type the format lacks ends the reading with what was found before it.

#include <string>
#include <vector>

#include "io/ByteSource.hpp"

namespace tesmora::datamgmt {

struct SavExtras {
    std::string WeightVariable;  // its name in the file; empty when the cases are not weighted
    std::string FileLabel;       // without the blanks that pad it; empty when there is none
    int DocumentLines = 0;
    std::vector<std::string> MultipleResponseSets;  // their names, "$" included
    bool Any() const {
        return !WeightVariable.empty() || !FileLabel.empty() || DocumentLines > 0 || !MultipleResponseSets.empty();
    }
};

SavExtras ReadSavExtras(const io::ByteSource& file);

}  // namespace tesmora::datamgmt
