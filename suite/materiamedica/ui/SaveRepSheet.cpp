/*
 * Turns the hits of a search into remedy names and leads the user through two pages that save them
 * as a rubric. HitsToSave copies the names and the query out of the engine, the first page grades
 * the remedies, and the second takes the symptom. OnOK opens the second page first and saves only
 * once that page is initialised. SaveResults joins the data of both pages into one request and, on
 * failure, shows the page where the user can act.
 */
#include "suite/materiamedica/ui/SaveRepSheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/materiamedica/SaveAsRepertory.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "suite/materiamedica/ui/SaveRep.h"
#include "suite/materiamedica/ui/SelSymptom.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

SearchResultsToSave HitsToSave(const MmSearchResults& results, const CRemedyTable* remedies) {
  SearchResultsToSave save{{}, results.query};
  for (int i = 0; i < results.engine->HitCount(); ++i) {
    const std::optional<int> number = results.engine->GetHitRemedy(i);
    const RemedyData* remedy = remedies && number ? remedies->Find(*number) : nullptr;
    std::string name;
    // The record's abbreviation comes first, then the table's plain abbreviation if the number is
    // below DrugCount, and last the topic title of the hit.
    if (remedy)
      name = remedy->abbreviation;
    else if (remedies && number && *number < remedies->DrugCount())  // a table loaded without names
      name = remedies->DrugAbbreviation(*number);
    else
      results.engine->GetHitTitle(name, i);
    // One name is added for each hit, repeats included, because the first page counts them to get
    // the hits of each remedy.
    save.hitRemedies.push_back(std::move(name));
  }
  return save;
}

CSaveRepSheet::CSaveRepSheet(MatMedViewHost& host, SearchResultsToSave results, QWidget* parent)
    : QDialog(parent),
      m_host(host),
      m_style(host.ProgramStyle().saveAsRepertory),
      m_results(std::move(results)),
      m_pages(new QTabWidget(this)) {
  setWindowTitle("Save as Repertory");
  m_saveRep = new CSaveRep(host, m_results.hitRemedies, m_pages);
  m_selSymptom = new CSelSymptom(host, m_pages);
  m_pages->addTab(m_saveRep, CSaveRep::kCaption);
  m_pages->addTab(m_selSymptom, CSelSymptom::kCaption);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  m_ok->setObjectName("1");
  connect(m_ok, &QPushButton::clicked, this, &CSaveRepSheet::OnOK);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Showing the Add Symptoms page by its tab turns OK into Save just as the first OK does.
  connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1) ShowAddSymptoms();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pages);
  layout->addWidget(buttons);
}

void CSaveRepSheet::ShowAddSymptoms() {
  // Init runs only the first time, so going back to the first page and returning does not set the
  // symptom page up again. It comes before the page switch because that switch calls this method
  // again through currentChanged.
  if (!m_selSymptom->IsInitialised()) {
    m_ok->setText("Save");
    m_selSymptom->Init(m_results.query);
  }
  m_pages->setCurrentIndex(1);
}

void CSaveRepSheet::OnOK() {
  if (!m_selSymptom->IsInitialised()) return ShowAddSymptoms();
  if (SaveResults()) accept();
}

bool CSaveRepSheet::SaveResults() {
  const CRemedyTable* remedies = m_host.RemedyTable();
  if (!remedies) {
    platform::Prompt("Error opening file DRUG.DAT");
    return false;
  }
  std::string chapter = m_selSymptom->Chapter();
  // An empty chapter is saved under "Mind".
  SaveRubricRequest request{m_host.DataRoot(), chapter.empty() ? "Mind" : chapter,
                            SavedSymptomName(m_selSymptom->FullName(), m_style.operators), m_saveRep->Rows()};
  SaveRubricResult result = SaveRubric(request, *remedies);
  if (!result.saved) {
    platform::Prompt(result.message);
    // badRow is an index into request.rows, or negative when the failure belongs to no row.
    if (result.badRow >= 0) {  // back to the row to delete or mend
      m_saveRep->OnSelectDrug(platform::ToQString(request.rows[std::size_t(result.badRow)].abbreviation));
      m_pages->setCurrentIndex(0);
    } else {
      ShowAddSymptoms();
    }
    return false;
  }
  platform::Prompt(m_style.savedMessage);
  if (!m_style.clearEditRep) return true;
  // The rubric is already saved here, so a failure to write the settings only gives a message and
  // the result stays true.
  try {
    platform::ProfileFile settings(platform::SettingsFilePath());
    settings.WriteString("EditRep", "EditOn", "0");
    settings.WriteString("EditRep", "EditFile", "");
  } catch (const std::exception&) {
    platform::Prompt("Error Writing to ini file");
  }
  return true;
}

void RunSaveAsRepertory(MatMedViewHost& host, SearchResultsToSave results, QWidget* parent) {
  CSaveRepSheet sheet(host, std::move(results), parent);
  platform::RunModal(sheet);
}

void RunSaveAsRepertory(MatMedViewHost& host, const MmSearchResults& results, QWidget* parent) {
  // The hits are copied into strings first, so the sheet itself does not use the engine.
  if (results.engine) RunSaveAsRepertory(host, HitsToSave(results, host.RemedyTable()), parent);
}

}  // namespace suite
