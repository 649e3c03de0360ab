/*
 * Edits the physician's name and a table-driven set of fields, each with a box that decides
 * whether it is included. The field number indexes the table, the boxes, the edits and the stored
 * data alike. WriteControls moves the data into the controls and ReadControls moves it back.
 * Typing alone leaves the data unchanged, so ReadControls has to run before the data is used.
 */
#include "carnelio/physicians/ui/CResumePage1.h"
#include "platform/gui/TextBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace carnelio {
namespace {

constexpr int kAddressLimit = 255;

struct FieldSpec {
  const char* box;
  const char* name;
  int limit;
};
// The position in this table is the field number, so the rows must keep the order of constants
// such as kHospital and kEmail. The addresses come first because IsAddress accepts every number up
// to kHospital. The limit reaches the one-line edits only; an address is cut in AddressEntry.
constexpr std::array<FieldSpec, kResumeFieldCount> kFields = {{
    {"Residence :", "residence", kAddressLimit},
    {"Clinic :", "clinic", kAddressLimit},
    {"Hospital :", "hospital", kAddressLimit},
    {"Res Tel :", "resTel", 50},
    {"Clinic Tel :", "clinicTel", 50},
    {"Mobile :", "mobile", 50},
    {"Pager :", "pager", 50},
    {"Fax :", "fax", 50},
    {"Email :", "email", 100},
    {"Qualifications :", "qualifications", 50},
}};

bool IsAddress(int field) { return field <= kHospital; }

// An address keeps its line breaks as CR LF in the resume; the edit shows them as its lines.
std::string AddressEntry(const QString& text) {
  // The cut counts a line break as one character, before it becomes two: 255 characters with 2
  // breaks are stored as 257.
  QString cut = text.left(kAddressLimit);
  return platform::FromQString(cut.replace('\n', "\r\n"));
}
QString AddressText(const std::string& entry) { return platform::ToQString(entry).replace("\r\n", "\n"); }

}  // namespace

CResumePage1::CResumePage1(QWidget* parent) : CResumePage(kDialogId, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* info = new QGroupBox("Physician Info");
  auto* infoForm = new QFormLayout(info);
  m_name = AddEdit("physicianName", 150);
  infoForm->addRow("Physician Name** :", m_name);
  layout->addWidget(info);

  auto* contacts = new QGroupBox("Addresses and Contacts");
  auto* contactForm = new QFormLayout(contacts);
  auto* qualifications = new QGroupBox("Qualifications");
  auto* qualificationForm = new QFormLayout(qualifications);
  for (int f = 0; f < kResumeFieldCount; ++f) {
    const FieldSpec& spec = kFields[std::size_t(f)];
    QCheckBox* box = m_boxes[std::size_t(f)] = AddIncludeBox(spec.box, (std::string(spec.name) + "Include").c_str());
    // clicked comes from the user only, so setChecked in WriteControls does not emit modified or
    // enable the edit; WriteControls calls ApplyIncludeBox itself.
    connect(box, &QCheckBox::clicked, this, [this, f] {
      ApplyIncludeBox(f);
      emit modified();
    });
    QWidget* edit = nullptr;
    if (IsAddress(f)) {
      auto* address = m_addresses[std::size_t(f)] = new platform::PlainTextBox;
      address->setObjectName(spec.name);
      address->setLineWrapMode(QPlainTextEdit::NoWrap);
      address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      address->setTabChangesFocus(true);
      address->setFixedHeight(64);
      // textChanged also fires for setPlainText, unlike the textEdited of the one-line edits, so
      // m_filling silences it while WriteControls runs.
      connect(address, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling) emit modified();
      });
      edit = address;
    } else {
      edit = m_lines[std::size_t(f)] = AddEdit(spec.name, spec.limit);
    }
    (f == kQualifications ? qualificationForm : contactForm)->addRow(box, edit);
  }
  m_lines[kEmail]->installEventFilter(this);
  layout->addWidget(contacts);
  layout->addWidget(qualifications);
  layout->addStretch();
}

QWidget* CResumePage1::FieldEdit(int field) const {
  return IsAddress(field) ? static_cast<QWidget*>(m_addresses[std::size_t(field)]) : m_lines[std::size_t(field)];
}

void CResumePage1::ApplyIncludeBox(int field) {
  FieldEdit(field)->setEnabled(m_boxes[std::size_t(field)]->isChecked());
}

void CResumePage1::ReadControls() {
  m_data.name = platform::FromQString(m_name->text());
  for (int f = 0; f < kResumeFieldCount; ++f) {
    Included<std::string>& field = m_data.fields[std::size_t(f)];
    // The text is read even when the box is off, so excluding a field does not lose it.
    field.include = m_boxes[std::size_t(f)]->isChecked();
    field.part = IsAddress(f) ? AddressEntry(m_addresses[std::size_t(f)]->toPlainText())
                              : platform::FromQString(m_lines[std::size_t(f)]->text());
  }
}

void CResumePage1::WriteControls() {
  m_filling = true;
  m_name->setText(platform::ToQString(m_data.name));
  for (int f = 0; f < kResumeFieldCount; ++f) {
    const Included<std::string>& field = m_data.fields[std::size_t(f)];
    m_boxes[std::size_t(f)]->setChecked(field.include);
    if (IsAddress(f)) {
      m_addresses[std::size_t(f)]->setPlainText(AddressText(field.part));
    } else {
      m_lines[std::size_t(f)]->setText(platform::ToQString(field.part));
    }
    ApplyIncludeBox(f);
  }
  m_filling = false;
}

// An empty e-mail passes, "abc" brings the message, "a@b" passes. The event goes on to the base
// class in each case, so the edit still handles losing the focus.
bool CResumePage1::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* email = m_lines[kEmail];
  if (watched == email && event->type() == QEvent::FocusOut && !email->text().isEmpty() &&
      !email->text().contains('@')) {
    platform::Prompt("Invalid Email ID.", platform::PromptButtons::Ok, platform::PromptIcon::Error);
    // The focus change is still under way here, so setting it back waits for the event loop. With
    // the edit as context, the call is dropped if the edit is destroyed first.
    QTimer::singleShot(0, email, [email] { email->setFocus(); });
  }
  return CResumePage::eventFilter(watched, event);
}

}  // namespace carnelio
