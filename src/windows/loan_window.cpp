/*
 * Turns the city's loan offers into text and shows each as a row with one working button.
 * LoanLines formats the offers without touching the window. LoanWindow clears its rows and
 * rebuilds them from that result on being enabled and after each command that succeeds, so a row
 * holds no state beyond the loan id its handlers captured. BuildLoanWindow has to create the
 * "Content" column before the component is added, because Fill dereferences "Bg/Content" at once.
 */
#include "windows/loan_window.h"

#include "economy/economy_commands.h"
#include "economy/economy_services.h"
#include "economy/loans.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "localisation/text_markup.h"
#include "ui/window_tool.h"
#include "windows/economy_window_frame.h"


namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// The "Content" column is given the same width. Three rows of 170 with two gaps of 16 take 542 of
// its 600 height.
constexpr float kLineWidth = 1040;
constexpr float kLineHeight = 170;

}  // namespace

// Null entries are skipped, so the result can be shorter than the city's list.
std::vector<LoanLineView> LoanLines(game::GameContext& context) {
    const state::GameData& city = game::CityOf(context);
    localisation::LanguageData& language = localisation::LanguageOf(context);
    const auto n = [&context](float value) { return localisation::NumTool::ShortNum(value, 2, false, context); };
    const auto fill = [](std::string text, std::string_view placeholder, const std::string& value) {
        return localisation::ReplaceAll(std::move(text), placeholder, value);
    };
    // The term is one constant shared by all offers, so it is formatted once outside the loop.
    const std::string years = economy::PlainFigure(economy::LoanWindowClass::LoanYear);
    std::vector<LoanLineView> lines;
    for (const auto& loan : *city.LoanDataList) {
        if (!loan) continue;
        LoanLineView line;
        line.id = loan->LoanID;
        line.running = loan->IsLoan;
        line.name = fill(language.trans("贷款") + " {Money}", "{Money}", n(loan->LoanNum));
        if (loan->IsLoan) {
            line.name += fill(language.trans("(已还本金{AlreadyRepaymentPrincipal})"), "{AlreadyRepaymentPrincipal}",
                              n(loan->AlreadyRepaymentPrincipal));
            // The template is translated with its placeholders still in it, because the whole text
            // is the lookup key. The closing brace belongs to each placeholder, so
            // "{MonthlyRepayment}" does not match inside "{MonthlyRepaymentPrincipal}".
            std::string repayment = language.trans(
                "每月还款{MonthlyRepayment}  期限{LoanYear}年*n每月本金{MonthlyRepaymentPrincipal}  每月利息{MonthlyRepaymentInterest}");
            repayment = fill(std::move(repayment), "{MonthlyRepayment}", n(loan->MonthlyRepaymentNum));
            repayment = fill(std::move(repayment), "{LoanYear}", years);
            repayment = fill(std::move(repayment), "{MonthlyRepaymentPrincipal}", n(loan->MonthlyRepaymentPrincipal));
            line.repayment = fill(std::move(repayment), "{MonthlyRepaymentInterest}", n(loan->MonthlyRepaymentInterest));
            line.restLabel = fill(language.trans("剩余本金*n{RestPrincipal}"), "{RestPrincipal}",
                                  n(economy::LoanWindowClass::RestPrincipal(*loan)));
        } else {
            // An offer not yet taken shows the total to repay instead of the monthly split, and
            // its restLabel stays empty.
            std::string repayment = language.trans("每月还款{MonthlyRepayment}  期限{LoanYear}年*n还款总额 {TotalRepayment}");
            repayment = fill(std::move(repayment), "{MonthlyRepayment}", n(loan->MonthlyRepaymentNum));
            repayment = fill(std::move(repayment), "{LoanYear}", years);
            line.repayment = fill(std::move(repayment), "{TotalRepayment}", n(economy::LoanWindowClass::TotalRepayment(*loan)));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void LoanWindow::Fill() {
    engine::Engine& engine = Host();
    Object& content = *Owner().Find("Bg/Content");
    kit::ClearChildren(engine, content);
    for (const LoanLineView& line : LoanLines(game::ContextOf(*this))) {
        Object& row = kit::Build(
            engine, content,
            decl::Fill("LoanLine_" + std::to_string(line.id), Style::kPageDark, {
                decl::Label("Name", TextValue::Literal(line.name), LeftText(30, kit::ColorData::TextYellow)).At({0, 0}, {24, 12}, {640, 48}),
                decl::Label("Repayment", TextValue::Literal(line.repayment), LeftText(24)).At({0, 0}, {24, 64}, {700, 96}),
                decl::FlatButton("LoanButton", TextValue::Key("贷款")).At({1, 0.5f}, {-24, 0}, {240, 80}),
                decl::FlatButton("PrepaymentButton ", TextValue::Key("提前还款"), Style::kButtonDanger).At({1, 0.5f}, {-24, 20}, {240, 80}),
            }).Size({kLineWidth, kLineHeight}));
        // The name ends in a space, as in the declaration above. The two must stay identical,
        // since the result of Find is dereferenced.
        Object& prepay = *row.Find("PrepaymentButton ");
        // As a child of the early-repayment button, the label is hidden together with it.
        kit::Build(engine, prepay,
                   decl::Label("RestLabel", TextValue::Literal(line.restLabel), {.size = 20, .colour = Style::kTextOnDark, .fit = true})
                       .At({0.5f, 0}, {0, -64}, {240, 56}));
        // Both buttons sit at the right edge, so exactly one is active for a row.
        row.Find("LoanButton")->SetActive(!line.running);
        prepay.SetActive(line.running);
        // The id is copied into the handlers because they outlive the line they were made from.
        kit::OnClick(row, "LoanButton", [this, id = line.id] { TakeLoan(id); });
        kit::OnClick(&prepay, [this, id = line.id] { RepayEarly(id); });
    }
}

// A command that fails leaves the rows as they are; success rebuilds them, which swaps the buttons
// according to the loan's new state.
void LoanWindow::TakeLoan(int32_t id) {
    economy::TakeLoanCommand command(id);
    if (game::RunCommand(game::ContextOf(*this), command).Succeeded()) Fill();
}

void LoanWindow::RepayEarly(int32_t id) {
    economy::RepayLoanCommand command(id);
    if (game::RunCommand(game::ContextOf(*this), command).Succeeded()) Fill();
}

void BuildLoanWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = EconomyWindow(engine, context, windowRoot, kit::kLoanWindow, "贷款", {1120, 680},
                                   {decl::Column("Content", {.spacing = 16, .padding = {}, .align = {0.5f, 0}, .fill = false}, {})
                                        .At({0.5f, 0}, {0, 110}, {kLineWidth, 600})});
    // Added after the frame and its column exist, since enabling the component runs Fill.
    window.AddComponent<LoanWindow>();
}

void OpenLoanWindow(game::GameContext& context) { ui::WindowTool::OpenWindow(context, kit::kLoanWindow); }

}  // namespace veltrane::windows
