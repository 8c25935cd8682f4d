// The file list's columns: names take the width the others leave, the others fit
// their contents, and a width the user drags is kept.

#include "preview/ui/TFileListColumns.h"
#include "preview/ui/TFileListView.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>

namespace {

enum { colName, colSize, colType, colModified };

void AddRow(QStandardItemModel &Model, const QString &Name, const QString &Type)
{
    Model.appendRow({new QStandardItem(Name), new QStandardItem(QStringLiteral("12 KB")), new QStandardItem(Type),
                     new QStandardItem(QStringLiteral("2026-12-14 10:55"))});
}

} // namespace

class TestTFileListView : public QObject
{
    Q_OBJECT

private:
    QStandardItemModel fModel;
    std::unique_ptr<TFileListView> fView;

    QHeaderView *Header() const { return fView->header(); }
    int Width(int Column) const { return Header()->sectionSize(Column); }
    int TextWidth(const QString &Text) const { return fView->fontMetrics().horizontalAdvance(Text); }

    int Rest() const { return fView->viewport()->width() - Width(colSize) - Width(colType) - Width(colModified); }

    // The rest, but never less than half the list or the minimum.
    void VerifyNameTakesTheRest() const
    {
        QCOMPARE(Width(colName),
                 std::max({TFileListColumns::MinimumNameWidth, fView->viewport()->width() / 2, Rest()}));
    }

    // A drag of the header handle at the right edge of Column, by Distance pixels.
    void DragRightEdge(int Column, int Distance)
    {
        QWidget *Handles = Header()->viewport();
        const QPoint Edge(Header()->sectionViewportPosition(Column) + Width(Column) - 1, Handles->height() / 2);
        QTest::mousePress(Handles, Qt::LeftButton, Qt::NoModifier, Edge);
        QTest::mouseMove(Handles, Edge + QPoint(Distance / 2, 0));
        QTest::mouseMove(Handles, Edge + QPoint(Distance, 0));
        QTest::mouseRelease(Handles, Qt::LeftButton, Qt::NoModifier, Edge + QPoint(Distance, 0));
    }

private slots:
    void init()
    {
        fModel.clear();
        fModel.setHorizontalHeaderLabels(
            {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"), QStringLiteral("Modified")});
        AddRow(fModel, QStringLiteral("Quarterly report for the board.pdf"), QStringLiteral("PDF document"));
        fView = std::make_unique<TFileListView>();
        fView->setModel(&fModel);
        fView->resize(600, 300);
        fView->show();
        QVERIFY(QTest::qWaitForWindowExposed(fView.get()));
        fView->Columns().Fit();
    }

    void cleanup() { fView.reset(); }

    void theOthersFitTheirContentsAndNamesTakeTheRest()
    {
        for (int Column : {colSize, colType, colModified}) {
            QVERIFY2(Width(Column) >= TextWidth(fModel.item(0, Column)->text()), qPrintable(QString::number(Column)));
            QVERIFY2(Width(Column) < TextWidth(fModel.item(0, Column)->text()) + 40, qPrintable(QString::number(Column)));
        }
        QVERIFY(Width(colName) >= TextWidth(fModel.item(0, colName)->text()));
        QCOMPARE(Width(colName), Rest());

        // A wider type arrives with a new row; a narrower list gives the names less.
        AddRow(fModel, QStringLiteral("b.xlsx"), QStringLiteral("Spreadsheet in the office format"));
        QTRY_VERIFY(Width(colType) >= TextWidth(QStringLiteral("Spreadsheet in the office format")));
        VerifyNameTakesTheRest();
        fView->resize(500, 300);
        QTRY_COMPARE(fView->viewport()->width(), 500 - 2 * fView->frameWidth());
        VerifyNameTakesTheRest();
    }

    void aNarrowListKeepsHalfForTheNames()
    {
        fView->resize(200, 300);
        QTRY_COMPARE(Width(colName), TFileListColumns::MinimumNameWidth);
        // Where the others fill most of the list, the names still get half of it.
        fView->resize(350, 300);
        QTRY_COMPARE(Width(colName), std::max(TFileListColumns::MinimumNameWidth, fView->viewport()->width() / 2));
        QVERIFY(Width(colName) > Rest());
    }

    void aDraggedWidthIsKeptForTheRun_data()
    {
        QTest::addColumn<int>("Column");
        QTest::newRow("name") << int(colName);
        QTest::newRow("type") << int(colType);
    }

    void aDraggedWidthIsKeptForTheRun()
    {
        QFETCH(int, Column);
        const int Before = Width(Column);
        DragRightEdge(Column, -30);
        const int Dragged = Width(Column);
        QVERIFY2(Dragged < Before, qPrintable(QStringLiteral("%1 -> %2").arg(Before).arg(Dragged)));
        QVERIFY(fView->Columns().UserSized(Column));

        AddRow(fModel, QStringLiteral("a much longer name than any before it, to be sure.txt"),
               QStringLiteral("Spreadsheet in the office format"));
        fView->resize(700, 300);
        fView->Columns().Fit();
        QCOMPARE(Width(Column), Dragged);
        // The columns the user left alone still follow the rule.
        if (Column != colName)
            VerifyNameTakesTheRest();
        else
            QVERIFY(Width(colType) >= TextWidth(QStringLiteral("Spreadsheet in the office format")));
    }
};

QTEST_MAIN(TestTFileListView)
#include "tst_TFileListView.moc"
