#pragma once
// "Add Symptoms", the second page of Save as Repertory: the chapter of the materia medica repertory that gets
// the search and the symptom's wording, proposed from the query; shows the full name "[MM] [chapter] wording".
#include <QWidget>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace suite {

class MatMedViewHost;

class CSelSymptom : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "Add Symptoms";
  static constexpr int kMaxWording = 75;

  CSelSymptom(MatMedViewHost& host, QWidget* parent);

  // Fills the chapters and proposes the wording for `query`; runs when the page is first shown.
  void Init(const std::string& query);
  bool IsInitialised() const { return m_initialised; }

  // "[MM] [chapter] wording" as it will be saved.
  const std::string& FullName() const { return m_fullName; }
  // The chosen chapter; empty when none is chosen.
  std::string Chapter() const;
  QComboBox& Chapters() { return *m_chapters; }
  QPlainTextEdit& Wording() { return *m_wording; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnChapterChanged();
  void OnWordingChanged();
  void ShowFullName(std::string fullName);

  MatMedViewHost& m_host;
  QComboBox* m_chapters;
  QPlainTextEdit* m_wording;
  QLineEdit* m_hierarchy;
  std::string m_fullName;
  bool m_initialised = false;
  bool m_filling = false;
};

}  // namespace suite
