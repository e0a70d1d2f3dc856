#pragma once
// The program: the host it talks through, the program-wide state of every subsystem and one
// instance of every window, created in start-up order. A test makes a fresh Program.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameState.hpp"
#include "stats/CriticalTables.hpp"
#include "table/TableState.hpp"
#include "ui/Host.hpp"

namespace tesmora::table {
class TVarDefForm;
class TUjFileForm;
class TLastEdForm;
class TDuplValtForm;
class TNyitForm;
class TBeszurEForm;
class TEsetTorolForm;
class TValtTorolForm;
class TBeszurVForm;
class TDefaultForm;
class TTipusokForm;
class TMissingForm;
class TCimkekForm;
class TGDvalForm;
class TAktEsetForm;
class TEllenor2Form;
class THibakForm;
class TsNevForm;
class TStrListForm;
class TSugoEdForm;
class TPasteForm;
}  // namespace tesmora::table
namespace tesmora::stats {
class TKijelolForm;
}
namespace tesmora::pattern {
class TTyrnaDesForm;
}
namespace tesmora::comparisons {
class TK20Form;
}
namespace tesmora::relations {
class TK31Form;
}
namespace tesmora::rbridge {
class TRprogForm;
class TR_rutForm;
}  // namespace tesmora::rbridge
namespace tesmora::datamgmt {
class TSameForm;
class TCountForm;
class TUnivarForm;
class TUnivar_2Form;
class TStatFuncForm;
class TMergeCForm;
class TGenForm;
class TOldandNewForm;
}  // namespace tesmora::datamgmt

namespace tesmora::table {
class TFindCellForm;
}

namespace tesmora::frame {

class TMainForm;
class TAboutForm;
class THelpForm;
class TNoteszForm;
class TListEdForm;
class THelpEdForm;
class TBongeszoForm;
class TWaitForm;
class TVagolapAnalForm;
class TTurelemForm;
class TCellaEditForm;
class TCellContForm;
class TMissProbaForm;
class THintEdForm;
class TOutputForm;
class TTextEdForm;
class TTextEd2Form;

class Program {
public:
    // progDir is the executable's folder, where stattab/ and language/ lie.
    Program(ui::Host& host, std::filesystem::path progDir);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the main window's creation with the command-line arguments (the program's own name
    // not among them). False: the program cannot run and must end; the reason has been shown.
    // Afterwards the front end shows MainForm(), whose activation opens the command-line file.
    bool Start(const std::vector<std::string>& args);

    ui::Host& Host() { return host_; }

    FrameState Frame;
    table::TableState Table;
    // The critical-value tables an analysis loads at the start of its run.
    stats::CriticalTables StatTables;
    // Where those tables lie and the language of their messages.
    stats::TableSource StatTableSource() const { return {Frame.StatTabDir, Frame.UiEnglish}; }

    // The text of the interface language, and a message box in it.
    std::string Text(std::string_view english, std::string_view hungarian) const;
    void Message(std::string_view english, std::string_view hungarian,
                 ui::MessageKind kind = ui::MessageKind::Information);
    // Tells the user that a command's window or routine is not part of the program yet; the
    // command changes nothing.
    void NotAvailableYet();

    TMainForm& MainForm() { return *mainForm_; }
    table::TVarDefForm& VarDefForm() { return *varDefForm_; }
    table::TUjFileForm& UjFileForm() { return *ujFileForm_; }
    stats::TKijelolForm& KijelolForm() { return *kijelolForm_; }
    THintEdForm& HintEdForm() { return *hintEdForm_; }
    TAboutForm& AboutForm() { return *aboutForm_; }
    THelpForm& HelpForm() { return *helpForm_; }
    TNoteszForm& NoteszForm() { return *noteszForm_; }
    TListEdForm& ListEdForm() { return *listEdForm_; }
    THelpEdForm& HelpEdForm() { return *helpEdForm_; }
    table::TFindCellForm& FindCellForm() { return *findCellForm_; }
    TBongeszoForm& BongeszoForm() { return *bongeszoForm_; }
    TWaitForm& WaitForm() { return *waitForm_; }
    TVagolapAnalForm& VagolapAnalForm() { return *vagolapAnalForm_; }
    TTurelemForm& TurelemForm() { return *turelemForm_; }
    TCellaEditForm& CellaEditForm() { return *cellaEditForm_; }
    TCellContForm& CellContForm() { return *cellContForm_; }
    TMissProbaForm& MissProbaForm() { return *missProbaForm_; }
    TOutputForm& OutputForm() { return *outputForm_; }
    pattern::TTyrnaDesForm& TyrnaDesForm() { return *tyrnaDesForm_; }
    datamgmt::TGenForm& GenForm() { return *genForm_; }
    comparisons::TK20Form& K20Form() { return *k20Form_; }
    datamgmt::TSameForm& SameForm() { return *sameForm_; }
    datamgmt::TOldandNewForm& OldandNewForm() { return *oldandNewForm_; }
    datamgmt::TCountForm& CountForm() { return *countForm_; }
    datamgmt::TUnivarForm& UnivarForm() { return *univarForm_; }
    TTextEdForm& TextEdForm() { return *textEdForm_; }
    TTextEd2Form& TextEd2Form() { return *textEd2Form_; }
    relations::TK31Form& K31Form() { return *k31Form_; }
    datamgmt::TStatFuncForm& StatFuncForm() { return *statFuncForm_; }
    table::TLastEdForm& LastEdForm() { return *lastEdForm_; }
    datamgmt::TMergeCForm& MergeCForm() { return *mergeCForm_; }
    rbridge::TRprogForm& RprogForm() { return *rprogForm_; }
    rbridge::TR_rutForm& R_rutForm() { return *r_rutForm_; }
    datamgmt::TUnivar_2Form& Univar_2Form() { return *univar_2Form_; }
    table::TDuplValtForm& DuplValtForm() { return *duplValtForm_; }
    table::TNyitForm& NyitForm() { return *nyitForm_; }
    table::TBeszurEForm& BeszurEForm() { return *beszurEForm_; }
    table::TEsetTorolForm& EsetTorolForm() { return *esetTorolForm_; }
    table::TValtTorolForm& ValtTorolForm() { return *valtTorolForm_; }
    table::TBeszurVForm& BeszurVForm() { return *beszurVForm_; }
    table::TDefaultForm& DefaultForm() { return *defaultForm_; }
    table::TTipusokForm& TipusokForm() { return *tipusokForm_; }
    table::TMissingForm& MissingForm() { return *missingForm_; }
    table::TCimkekForm& CimkekForm() { return *cimkekForm_; }
    table::TGDvalForm& GDvalForm() { return *gDvalForm_; }
    table::TAktEsetForm& AktEsetForm() { return *aktEsetForm_; }
    table::TEllenor2Form& Ellenor2Form() { return *ellenor2Form_; }
    table::THibakForm& HibakForm() { return *hibakForm_; }
    table::TsNevForm& SNevForm() { return *sNevForm_; }
    table::TStrListForm& StrListForm() { return *strListForm_; }
    table::TSugoEdForm& SugoEdForm() { return *sugoEdForm_; }
    table::TPasteForm& PasteForm() { return *pasteForm_; }

    // Every window in creation order, and one by its class name ("TK20Form").
    const std::vector<ui::Form*>& Forms() const { return forms_; }
    ui::Form* FindForm(std::string_view className) const;

private:
    template <typename T>
    std::unique_ptr<T> Create();

    ui::Host& host_;
    std::vector<ui::Form*> forms_;
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<table::TVarDefForm> varDefForm_;
    std::unique_ptr<table::TUjFileForm> ujFileForm_;
    std::unique_ptr<stats::TKijelolForm> kijelolForm_;
    std::unique_ptr<THintEdForm> hintEdForm_;
    std::unique_ptr<TAboutForm> aboutForm_;
    std::unique_ptr<THelpForm> helpForm_;
    std::unique_ptr<TNoteszForm> noteszForm_;
    std::unique_ptr<TListEdForm> listEdForm_;
    std::unique_ptr<THelpEdForm> helpEdForm_;
    std::unique_ptr<table::TFindCellForm> findCellForm_;
    std::unique_ptr<TBongeszoForm> bongeszoForm_;
    std::unique_ptr<TWaitForm> waitForm_;
    std::unique_ptr<TVagolapAnalForm> vagolapAnalForm_;
    std::unique_ptr<TTurelemForm> turelemForm_;
    std::unique_ptr<TCellaEditForm> cellaEditForm_;
    std::unique_ptr<TCellContForm> cellContForm_;
    std::unique_ptr<TMissProbaForm> missProbaForm_;
    std::unique_ptr<TOutputForm> outputForm_;
    std::unique_ptr<pattern::TTyrnaDesForm> tyrnaDesForm_;
    std::unique_ptr<datamgmt::TGenForm> genForm_;
    std::unique_ptr<comparisons::TK20Form> k20Form_;
    std::unique_ptr<datamgmt::TSameForm> sameForm_;
    std::unique_ptr<datamgmt::TOldandNewForm> oldandNewForm_;
    std::unique_ptr<datamgmt::TCountForm> countForm_;
    std::unique_ptr<datamgmt::TUnivarForm> univarForm_;
    std::unique_ptr<TTextEdForm> textEdForm_;
    std::unique_ptr<TTextEd2Form> textEd2Form_;
    std::unique_ptr<relations::TK31Form> k31Form_;
    std::unique_ptr<datamgmt::TStatFuncForm> statFuncForm_;
    std::unique_ptr<table::TLastEdForm> lastEdForm_;
    std::unique_ptr<datamgmt::TMergeCForm> mergeCForm_;
    std::unique_ptr<rbridge::TRprogForm> rprogForm_;
    std::unique_ptr<rbridge::TR_rutForm> r_rutForm_;
    std::unique_ptr<datamgmt::TUnivar_2Form> univar_2Form_;
    std::unique_ptr<table::TDuplValtForm> duplValtForm_;
    std::unique_ptr<table::TNyitForm> nyitForm_;
    std::unique_ptr<table::TBeszurEForm> beszurEForm_;
    std::unique_ptr<table::TEsetTorolForm> esetTorolForm_;
    std::unique_ptr<table::TValtTorolForm> valtTorolForm_;
    std::unique_ptr<table::TBeszurVForm> beszurVForm_;
    std::unique_ptr<table::TDefaultForm> defaultForm_;
    std::unique_ptr<table::TTipusokForm> tipusokForm_;
    std::unique_ptr<table::TMissingForm> missingForm_;
    std::unique_ptr<table::TCimkekForm> cimkekForm_;
    std::unique_ptr<table::TGDvalForm> gDvalForm_;
    std::unique_ptr<table::TAktEsetForm> aktEsetForm_;
    std::unique_ptr<table::TEllenor2Form> ellenor2Form_;
    std::unique_ptr<table::THibakForm> hibakForm_;
    std::unique_ptr<table::TsNevForm> sNevForm_;
    std::unique_ptr<table::TStrListForm> strListForm_;
    std::unique_ptr<table::TSugoEdForm> sugoEdForm_;
    std::unique_ptr<table::TPasteForm> pasteForm_;
};

}  // namespace tesmora::frame
