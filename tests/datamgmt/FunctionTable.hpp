#pragma once
// A started program with a table and the function dialogs opened from the menu.

#include <string>
#include <vector>

#include "datamgmt/BivariateFunctionDialog.hpp"
#include "datamgmt/RecodeTable.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "datamgmt/UnivariateFunctionDialog.hpp"

namespace tesmora::test {

struct FunctionTable : RecodeTable {
    explicit FunctionTable(const std::vector<TestVariable>& variables, bool english = true, char decimalSep = '.')
        : RecodeTable(variables, english, decimalSep),
          Univariate(Program().Window<datamgmt::UnivariateFunctionDialog>()),
          Bivariate(Program().Window<datamgmt::BivariateFunctionDialog>()),
          Statistics(Program().Window<datamgmt::StatisticalFunctionDialog>()) {}

    // Opens the univariate dialog on the function of that place in its list.
    void OpenUnivariate(int function) {
        ui::MenuItem* items[] = {&f.Main().signItem,          &f.Main().absoluteValueItem,
                                 &f.Main().squareItem,        &f.Main().squareRootItem,
                                 &f.Main().logarithmItem,     &f.Main().addConstantItem,
                                 &f.Main().multiplyByConstantItem, &f.Main().divideByConstantItem,
                                 &f.Main().roundItem};
        items[function]->Click();
    }
    void OpenBivariate(int function) {
        ui::MenuItem* items[] = {&f.Main().sumItem, &f.Main().differenceItem, &f.Main().productItem,
                                 &f.Main().quotientItem};
        items[function]->Click();
    }
    // Opens the statistical-function dialog on a statistic by its place in the menu.
    void OpenStatistic(int item) {
        ui::MenuItem* items[] = {&f.Main().meanItem,    &f.Main().medianItem,        &f.Main().standardDeviationItem,
                                 &f.Main().varianceItem, &f.Main().minimumItem,      &f.Main().maximumItem,
                                 &f.Main().missingValuesItem, &f.Main().usableValuesItem};
        items[item]->Click();
    }

    datamgmt::UnivariateFunctionDialog& Univariate;
    datamgmt::BivariateFunctionDialog& Bivariate;
    datamgmt::StatisticalFunctionDialog& Statistics;
};

}  // namespace tesmora::test
