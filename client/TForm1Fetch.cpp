// The two fetches of the window: the station list on the "Server" page and the
// search on the "Dotaz" page. Each downloads into "temp.xml" and parses it.

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTreeWidget>
#include <chrono>
#include <cstdint>

#include "AnswerDocument.h"
#include "Cp1250.h"
#include "Download.h"
#include "LabeledEdit.h"
#include "QueryUrl.h"
#include "TForm1.h"
#include "common/Protocol.h"

namespace dotaznik {

namespace {

// Every answer lands here, in the working directory, and stays after reading.
const QString kAnswerFile = QStringLiteral("temp.xml");

// The milliseconds of a counter that wraps like a 32-bit tick count; the
// difference of two readings is taken in the same 32 bits.
std::uint32_t TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

struct AnswerDownload {
  bool downloaded;
  std::uint32_t milliseconds;  // of the download alone
};

// Downloads into the answer file under the wait cursor: the window cannot
// answer meanwhile, up to half a minute against a silent server. The cursor is
// back before any message about the outcome.
AnswerDownload DownloadAnswer(const QByteArray& url) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const std::uint32_t before = TickCount();
  const bool downloaded = DownloadToFile(url, kAnswerFile);
  const std::uint32_t elapsed = TickCount() - before;
  QGuiApplication::restoreOverrideCursor();
  return {downloaded, elapsed};
}

}  // namespace

void TForm1::ButtonDalsiClick() {
  switch (Notebook->currentIndex()) {
    case kServerPage:
      FetchStationList();
      break;
    case kQueryPage:
      SearchJourneys();
      break;
  }
  UpdateButtons();
}

void TForm1::FetchStationList() {
  const QString failure = QStringLiteral("Nepodařilo se načíst seznam stanic ze serveru");
  const QByteArray url = MakeStationListUrl(ToCp1250(LabeledEditServer->text()), ToCp1250(LabeledEditPort->text()));
  if (!DownloadAnswer(url).downloaded) {
    message_(failure);
    return;
  }
  FDocument = LoadAnswerDocument(kAnswerFile);
  const QDomElement root = FDocument.documentElement();
  // An error document "Chyba" is no station list either; its text is not shown.
  if (root.isNull() || root.nodeName() != QLatin1StringView(trasomat::DocumentElement::kStationList)) {
    message_(failure);
    return;
  }
  QStringList stations;
  for (QDomNode station = root.firstChild(); !station.isNull(); station = station.nextSibling()) {
    stations.append(TextContent(station));
  }
  ComboBoxZ->clear();
  ComboBoxZ->addItems(stations);
  Notebook->setCurrentIndex(kQueryPage);
  FillStationLists(stations);
}

void TForm1::FillStationLists(const QStringList& stations) {
  ComboBoxDo->clear();
  ComboBoxDo->addItems(stations);
  ComboBoxPres->clear();
  ComboBoxPres->addItem(QStringLiteral("--- přes není zadáno ---"));
  ComboBoxPres->addItems(stations);
  ComboBoxPres->setCurrentIndex(0);
  // Whole item, case ignored; a list without the station shows an empty text.
  ComboBoxZ->setCurrentIndex(ComboBoxZ->findText(QStringLiteral("Plzen hl.n."), Qt::MatchFixedString));
  ComboBoxDo->setCurrentIndex(ComboBoxDo->findText(QStringLiteral("Praha hl.n."), Qt::MatchFixedString));
}

void TForm1::SearchJourneys() {
  if (ComboBoxZ->currentText() == ComboBoxDo->currentText()) {
    message_(QStringLiteral("Počáteční a cílová stanice nesmí být shodná"));
    return;
  }
  const AnswerDownload download = DownloadAnswer(SearchUrl());
  if (!download.downloaded) {
    message_(QStringLiteral("Server neodpovedel"));
    return;
  }
  FDocument = LoadAnswerDocument(kAnswerFile);
  const QDomElement root = FDocument.documentElement();
  if (root.nodeName() == QLatin1StringView(trasomat::DocumentElement::kJourneys)) {
    ShowJourneys(root);
    QTreeWidgetItem* topNode = TreeView->topLevelItem(0);
    topNode->setText(0, topNode->text(0) + QStringLiteral("     (Hledáno %1ms)").arg(download.milliseconds));
    Notebook->setCurrentIndex(kAnswerPage);
  } else if (root.nodeName() == QLatin1StringView(trasomat::DocumentElement::kError)) {
    message_(QStringLiteral("Chyba: ") + TextContent(root));
  } else {
    message_(QStringLiteral("Nepodařilo se zjistit spojeni ze serveru"));
  }
}

QByteArray TForm1::SearchUrl() const {
  SearchRequest request;
  request.from = ToCp1250(ComboBoxZ->currentText());
  request.to = ToCp1250(ComboBoxDo->currentText());
  request.departure = ToCp1250(EditCas->text());
  request.transfers = ToCp1250(EditPrestupu->text());
  request.count = ToCp1250(EditSpojeni->text());
  request.via = ToCp1250(ComboBoxPres->currentText());
  return MakeSearchUrl(ToCp1250(LabeledEditServer->text()), ToCp1250(LabeledEditPort->text()), request);
}

}  // namespace dotaznik
