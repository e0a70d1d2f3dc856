#pragma once
// The program's folders: the program folder must hold stattab; the work folder is the program
// folder when it is writable, else the user's data folder.

#include <filesystem>
#include <string>

#include "io/ScratchFolder.hpp"

namespace tesmora::run {

class Program;

// Sub-folders of the work folder; the R work folder "aktualis" is made apart, private to the user.
inline constexpr const char* WorkSubFolders[] = {"dat",  "output", "agents", "collect", "distribute",
                                                 "html", "mail",   "upload", "undo"};

// The scratch folders a copy makes in the work folder (io::ScratchFolder), with the files it puts
// in them: an Excel sheet's text on its way to the text import; and the files of a check of what R
// accepts: its script, the data table the script reads, and R's log of the script, which R writes
// beside it.
inline constexpr const char* ExcelSheetText = "_provi.txt";
inline const io::ScratchFolderKind ExcelSheetFolder{"_provi-", {ExcelSheetText}};
inline constexpr const char* RCheckScript = "Rchk.r";
inline constexpr const char* RCheckData = "dt.txt";
inline const io::ScratchFolderKind RCheckFolder{"Rchk_", {RCheckScript, RCheckData, "Rchk.r.Rout"}};

// Sets BaseDir, DataDir, OutputDir, FileOutputDir, RWorkFolder and the report paths; moves the work folder
// to the host's user data folder when no file can be written in the program folder. The copy's last
// report is "vemi_akt.txt", or a numbered name of its own ("vemi_akt_2.txt", ...) while another live
// copy of the program holds that one in the same output folder (ProgramCopy).
void SetUpWorkFolders(Program& program);

// True when this copy holds a report name of its own, claiming one when it has none yet (all were
// held when it started). Otherwise tells the user why and returns false: nothing may then be written
// under a report name, which another copy may write too. A copy whose name's lock file was removed
// while it ran (by hand, or by a cleaning tool) holds the name no more, as another copy may have
// taken it since: it claims another name and says so.
bool HoldLastOutputName(Program& program);

// False when the lock file of this copy's report name went while it ran: then the copy has claimed
// another name and said so (HoldLastOutputName), and the file under its name holds no report of
// its. True otherwise, also when the copy holds no name.
bool LastOutputNameKept(Program& program);

// Removes the spreadsheet copies of reports that copies of the program which have ended left in
// the output folder.
void DeleteLeftoverReportCopies(Program& program);

// Removes the scratch folders that copies of the program which have ended left in the work folder.
void DeleteAbandonedScratchFolders(const Program& program);

// "new_" and the lowest positive i for which dat/new_<i>.kvd does not exist in the work folder.
std::string FindNewFileBase(const std::filesystem::path& baseDir);

// Removes the output sub-folders that hold no file; stops at the first failure.
void DeleteEmptyOutputFolders(Program& program);

}  // namespace tesmora::run
