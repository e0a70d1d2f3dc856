#include "frame/Program.hpp"

#include <type_traits>

#include "comparisons/K20.hpp"
#include "datamgmt/Count.hpp"
#include "datamgmt/Gen.hpp"
#include "datamgmt/MergeC.hpp"
#include "datamgmt/OldandNew.hpp"
#include "datamgmt/Same.hpp"
#include "datamgmt/StatFunc.hpp"
#include "datamgmt/Univar.hpp"
#include "datamgmt/Univar_2.hpp"
#include "frame/About.hpp"
#include "frame/Bongeszo.hpp"
#include "frame/CellCont.hpp"
#include "frame/CellaEdit.hpp"
#include "frame/Help.hpp"
#include "frame/HelpEd.hpp"
#include "frame/HintEd.hpp"
#include "frame/ListEd.hpp"
#include "frame/MissProba.hpp"
#include "frame/Notesz.hpp"
#include "frame/VagolapAnal.hpp"
#include "frame/Wait.hpp"
#include "frame/Main.hpp"
#include "frame/Output.hpp"
#include "frame/RightClickHint.hpp"
#include "frame/TextEd.hpp"
#include "frame/TextEd2.hpp"
#include "pattern/TyrnaDes.hpp"
#include "rbridge/R_rut.hpp"
#include "rbridge/Rprog.hpp"
#include "relations/K31.hpp"
#include "stats/KernelState.hpp"
#include "stats/Kijelol.hpp"
#include "table/AktEset.hpp"
#include "table/BeszurE.hpp"
#include "table/BeszurV.hpp"
#include "table/Cimkek.hpp"
#include "table/Default.hpp"
#include "table/DuplValt.hpp"
#include "table/Ellenor2.hpp"
#include "table/ErrorList.hpp"
#include "table/EsetTorol.hpp"
#include "table/FindCell.hpp"
#include "table/GDval.hpp"
#include "table/Missing.hpp"
#include "table/PasteBeyond.hpp"
#include "table/StrList.hpp"
#include "table/SugoEd.hpp"
#include "table/Tipusok.hpp"
#include "table/ValtTorol.hpp"
#include "table/LastEd.hpp"
#include "table/Nyit.hpp"
#include "table/UjFile.hpp"
#include "table/VarDef.hpp"
#include "table/sNev.hpp"

namespace tesmora::frame {

template <typename T>
std::unique_ptr<T> Program::Create() {
    std::unique_ptr<T> form;
    if constexpr (std::is_constructible_v<T, Program&>) form = std::make_unique<T>(*this);
    else form = std::make_unique<T>();
    forms_.push_back(form.get());
    return form;
}

// The windows are made in the order the program has always made them, the main window first.
Program::Program(ui::Host& host, std::filesystem::path progDir) : host_(host) {
    Frame.ProgDir = std::move(progDir);
    // The kernel's last-p-value state is process-wide; a new program starts it afresh.
    stats::ResetKernelState();
    mainForm_ = Create<TMainForm>();
    aboutForm_ = Create<TAboutForm>();
    varDefForm_ = Create<table::TVarDefForm>();
    helpForm_ = Create<THelpForm>();
    ujFileForm_ = Create<table::TUjFileForm>();
    noteszForm_ = Create<TNoteszForm>();
    kijelolForm_ = Create<stats::TKijelolForm>();
    hintEdForm_ = Create<THintEdForm>();
    listEdForm_ = Create<TListEdForm>();
    helpEdForm_ = Create<THelpEdForm>();
    findCellForm_ = Create<table::TFindCellForm>();
    outputForm_ = Create<TOutputForm>();
    tyrnaDesForm_ = Create<pattern::TTyrnaDesForm>();
    genForm_ = Create<datamgmt::TGenForm>();
    k20Form_ = Create<comparisons::TK20Form>();
    sameForm_ = Create<datamgmt::TSameForm>();
    oldandNewForm_ = Create<datamgmt::TOldandNewForm>();
    countForm_ = Create<datamgmt::TCountForm>();
    univarForm_ = Create<datamgmt::TUnivarForm>();
    textEdForm_ = Create<TTextEdForm>();
    textEd2Form_ = Create<TTextEd2Form>();
    k31Form_ = Create<relations::TK31Form>();
    statFuncForm_ = Create<datamgmt::TStatFuncForm>();
    lastEdForm_ = Create<table::TLastEdForm>();
    mergeCForm_ = Create<datamgmt::TMergeCForm>();
    rprogForm_ = Create<rbridge::TRprogForm>();
    r_rutForm_ = Create<rbridge::TR_rutForm>();
    univar_2Form_ = Create<datamgmt::TUnivar_2Form>();
    duplValtForm_ = Create<table::TDuplValtForm>();
    nyitForm_ = Create<table::TNyitForm>();
    beszurEForm_ = Create<table::TBeszurEForm>();
    esetTorolForm_ = Create<table::TEsetTorolForm>();
    valtTorolForm_ = Create<table::TValtTorolForm>();
    beszurVForm_ = Create<table::TBeszurVForm>();
    defaultForm_ = Create<table::TDefaultForm>();
    tipusokForm_ = Create<table::TTipusokForm>();
    missingForm_ = Create<table::TMissingForm>();
    cimkekForm_ = Create<table::TCimkekForm>();
    gDvalForm_ = Create<table::TGDvalForm>();
    aktEsetForm_ = Create<table::TAktEsetForm>();
    ellenor2Form_ = Create<table::TEllenor2Form>();
    hibakForm_ = Create<table::THibakForm>();
    sNevForm_ = Create<table::TsNevForm>();
    strListForm_ = Create<table::TStrListForm>();
    sugoEdForm_ = Create<table::TSugoEdForm>();
    pasteForm_ = Create<table::TPasteForm>();
    bongeszoForm_ = Create<TBongeszoForm>();
    waitForm_ = Create<TWaitForm>();
    vagolapAnalForm_ = Create<TVagolapAnalForm>();
    turelemForm_ = Create<TTurelemForm>();
    missProbaForm_ = Create<TMissProbaForm>();
    cellaEditForm_ = Create<TCellaEditForm>();
    cellContForm_ = Create<TCellContForm>();
    BindRightClickHints(*this);
}

Program::~Program() = default;

bool Program::Start(const std::vector<std::string>& args) {
    Frame.CommandLine = args;
    mainForm_->FormCreate();
    return !Frame.Terminating;
}

std::string Program::Text(std::string_view english, std::string_view hungarian) const {
    return std::string(Frame.UiEnglish ? english : hungarian);
}

void Program::Message(std::string_view english, std::string_view hungarian, ui::MessageKind kind) {
    host_.ShowMessage(Text(english, hungarian), kind);
}

void Program::NotAvailableYet() {
    Message("This command is not available yet.", "Ez a parancs még nem érhető el.");
}

ui::Form* Program::FindForm(std::string_view className) const {
    for (ui::Form* form : forms_) {
        if (form->Name() == className) return form;
    }
    return nullptr;
}

}  // namespace tesmora::frame
