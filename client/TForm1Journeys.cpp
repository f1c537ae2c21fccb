// The answer page: the journeys of a search answer as a tree. Each journey
// node shows its first departure and last arrival and the number of changes;
// below it each ride ("Vlak ...") with its stop lines and notes.

#include <QComboBox>
#include <QTreeWidget>

#include "AnswerDocument.h"
#include "TForm1.h"
#include "common/Protocol.h"

namespace dotaznik {

namespace {

// A missing time leaves this gap, so the columns of the stop lines stay put.
const QString kNoTime(9, u' ');

QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text) {
  return new QTreeWidgetItem(parent, QStringList{text});
}

}  // namespace

void TForm1::ShowJourneys(const QDomElement& root) {
  TreeView->clear();
  auto* topNode = new QTreeWidgetItem(
      TreeView, QStringList{ComboBoxZ->currentText() + QStringLiteral(" - ") + ComboBoxDo->currentText()});
  for (QDomNode journey = root.firstChild(); !journey.isNull(); journey = journey.nextSibling()) {
    AddJourney(topNode, journey);
  }
  if (topNode->childCount() == 0) {
    AddNode(topNode, QStringLiteral("Spojení nebylo nalezeno"));
  }
  topNode->setExpanded(true);  // the journeys show, their rides stay folded
}

void TForm1::AddJourney(QTreeWidgetItem* topNode, const QDomNode& journey) {
  QTreeWidgetItem* journeyNode = AddNode(topNode, QStringLiteral("Spojeni"));
  JourneyTimes times;
  int rides = 0;
  for (QDomNode ride = journey.firstChild(); !ride.isNull(); ride = ride.nextSibling()) {
    AddRide(journeyNode, ride, times);
    ++rides;
  }
  QString text = QStringLiteral("Odjezd: ") + times.departure + QStringLiteral("  Příjezd: ") + times.arrival;
  text += rides == 1 ? QStringLiteral("   bez přestupů") : QStringLiteral("   Přestupů: ") + QString::number(rides - 1);
  journeyNode->setText(0, text);
}

void TForm1::AddRide(QTreeWidgetItem* journeyNode, const QDomNode& ride, JourneyTimes& times) {
  QTreeWidgetItem* rideNode =
      AddNode(journeyNode, QStringLiteral("Vlak ") +
                               ride.toElement().attribute(QLatin1StringView(trasomat::DocumentAttribute::kLineNumber)));
  QString firstStation = QStringLiteral("?");
  QString lastStation = QStringLiteral("?");
  for (QDomNode item = ride.firstChild(); !item.isNull(); item = item.nextSibling()) {
    const QString name = TextContent(item);
    if (item.nodeName() == QLatin1StringView(trasomat::DocumentElement::kStation)) {
      if (firstStation == QStringLiteral("?")) {
        firstStation = name;
      }
      lastStation = name;
      // Arrival first, then departure; the journey departs at the first
      // departure met and arrives at the last arrival met.
      const QDomElement stop = item.toElement();
      QString line;
      if (stop.hasAttribute(QLatin1StringView(trasomat::DocumentAttribute::kArrival))) {
        times.arrival = stop.attribute(QLatin1StringView(trasomat::DocumentAttribute::kArrival));
        line += times.arrival;
      } else {
        line += kNoTime;
      }
      line += QStringLiteral("   ");
      if (stop.hasAttribute(QLatin1StringView(trasomat::DocumentAttribute::kDeparture))) {
        const QString departure = stop.attribute(QLatin1StringView(trasomat::DocumentAttribute::kDeparture));
        if (times.departure == QStringLiteral("?")) {
          times.departure = departure;
        }
        line += departure;
      } else {
        line += kNoTime;
      }
      AddNode(rideNode, line + QStringLiteral("      ") + name);
    } else if (item.nodeName() == QLatin1StringView(trasomat::DocumentElement::kNote)) {
      AddNode(rideNode, QStringLiteral("Pozn: ") + name);
    } else {
      message_(QStringLiteral("Cbybny format spojeni"));
    }
  }
  rideNode->setText(0, rideNode->text(0) + QStringLiteral("    ") + firstStation + QStringLiteral(" - ") + lastStation);
}

}  // namespace dotaznik
