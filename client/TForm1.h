#pragma once
// The client's one window: three pages without tabs that lead the user from
// the server's address ("Server") over the question ("Dotaz") to the journeys
// found ("Odpoved"). Every fetch happens inside the click that asks for it.

#include <QDomDocument>
#include <QWidget>

#include "Message.h"

class QComboBox;
class QDomNode;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace dotaznik {

class LabeledEdit;

class TForm1 : public QWidget {
 public:
  // The pages of the notebook, by position.
  enum Page { kServerPage = 0, kQueryPage = 1, kAnswerPage = 2 };

  // message shows a failure to the user; by default a modal message box.
  explicit TForm1(MessageFunction message = {}, QWidget* parent = nullptr);

  void FormCreate();
  void ButtonDalsiClick();
  void ButtonZpetClick();
  void ButtonKonecClick();
  void UpdateButtons();
  // Builds the tree of journeys from the root element "Spojeni" of an answer.
  void ShowJourneys(const QDomElement& root);

  // The controls keep the names of the form the client was first drawn as.
  // NOLINTBEGIN(readability-identifier-naming)
  QPushButton* ButtonKonec;
  QPushButton* ButtonDalsi;
  QPushButton* ButtonZpet;
  QStackedWidget* Notebook;
  LabeledEdit* LabeledEditServer;
  LabeledEdit* LabeledEditPort;
  QLabel* Label1;
  QSplitter* Splitter1;
  QLabel* LabelZ;
  QLabel* LabelDo;
  QLabel* LabelPres;
  QComboBox* ComboBoxZ;
  QComboBox* ComboBoxDo;
  QComboBox* ComboBoxPres;
  QLineEdit* EditCas;
  QLabel* LabelCas;
  QLabel* Label3;
  QLineEdit* EditPrestupu;
  QLabel* LabelSpojeni;
  QLineEdit* EditSpojeni;
  QTreeWidget* TreeView;
  QLabel* LabelKecy;
  QLabel* LabelPrani;
  QDomDocument FDocument;  // the answer parsed last
                           // NOLINTEND(readability-identifier-naming)

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The first and last time met while walking through one journey's stops.
  struct JourneyTimes {
    QString departure = QStringLiteral("?");
    QString arrival = QStringLiteral("?");
  };

  QWidget* CreateServerPage();
  QWidget* CreateQueryPage();
  QWidget* CreateAnswerPage();
  QWidget* CreateButtonPane();

  void FetchStationList();
  void FillStationLists(const QStringList& stations);
  void SearchJourneys();
  QByteArray SearchUrl() const;

  void AddJourney(QTreeWidgetItem* topNode, const QDomNode& journey);
  void AddRide(QTreeWidgetItem* journeyNode, const QDomNode& ride, JourneyTimes& times);

  MessageFunction message_;
};

}  // namespace dotaznik
