#include "table/ResetDialogs.hpp"

#include "comparisons/K20.hpp"
#include "datamgmt/Count.hpp"
#include "datamgmt/Same.hpp"
#include "datamgmt/StatFunc.hpp"
#include "datamgmt/Univar.hpp"
#include "datamgmt/Univar_2.hpp"
#include "frame/Program.hpp"
#include "pattern/TyrnaDes.hpp"
#include "rbridge/R_rut.hpp"
#include "relations/K31.hpp"
#include "stats/Kijelol.hpp"

namespace tesmora::table {

void ResetAnalysisDialogs(frame::Program& program) {
    program.KijelolForm().Button2Click();
    program.K20Form().BitBtn4Click();
    program.K31Form().BitBtn4Click();
    program.TyrnaDesForm().BitBtn5Click();
    program.StatFuncForm().BitBtn4Click();
    program.UnivarForm().BitBtn5Click();
    program.Univar_2Form().BitBtn5Click();
    program.CountForm().BitBtn5Click();
    program.SameForm().BitBtn5Click();
    program.R_rutForm().BitBtn5Click();
    program.TyrnaDesForm().Edit3.Text.clear();
}

}  // namespace tesmora::table
