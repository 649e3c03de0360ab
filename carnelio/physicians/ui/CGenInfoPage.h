#pragma once
// "General Information", page 0 of the report sheet: the active physician's report titles, header, footer and
// signing name, kept in REPGENINFO. A physician without a row starts from defaults taken partly from his
// PHYSIDAT row, and the page counts as modified so that they are saved. Any change marks it modified.
#include <QWidget>
#include <array>

#include "carnelio/shell/CGenInfoRS.h"
#include "carnelio/shell/CarnelioContext.h"
#include "platform/db/Database.h"

class QCheckBox;
class QLineEdit;

namespace carnelio {

class CGenInfoPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTitles = 8;

  CGenInfoPage(const CarnelioContext& context, platform::db::Database& db, bool prescriptionOnly,
               QWidget* parent = nullptr);

  // The settings as the controls hold them now.
  ReportSettings Current() const;
  // The title of report page `page` (1 to 8).
  std::string TitleOf(int page) const;
  bool IsModified() const { return m_bModified; }
  // Stores the page for the active physician; false after telling the user it could not be stored.
  bool SaveSettings();
  void LoadSettings(const ReportSettings& settings);
  void SetDefaults();

 signals:
  void modified();

 private:
  void MarkModified();
  void OnHeaderCheck();
  void OnFooterCheck();

  const CarnelioContext& m_context;
  platform::db::Database& m_db;
  bool m_bModified = false;
  std::array<QLineEdit*, kTitles> m_titles{};
  QLineEdit* m_signName = nullptr;
  QCheckBox* m_header = nullptr;
  QLineEdit* m_headName = nullptr;
  std::array<QCheckBox*, 4> m_headerSwitches{};  // qualifications, profession, registration number, timings
  std::array<QLineEdit*, 4> m_headerTexts{};
  QCheckBox* m_footer = nullptr;
  std::array<QCheckBox*, 8> m_footerSwitches{};
  std::array<QLineEdit*, 8> m_footerTexts{};
};

}  // namespace carnelio
