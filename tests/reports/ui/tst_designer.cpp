#include "TestInstallation.h"

#include "reports/ReportSources.h"
#include "reports/ui/DesignerPage.h"
#include "reports/ui/TDesignerF.h"
#include "storage/PayrollColumns.h"
#include "widgets/TRPreviewF.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

// The designer on the shipped salary slip over one person's wage row: a field moved with the mouse and the
// keyboard and a text added from the palette reach the prepared pages once saved.
class DesignerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    std::optional<Report::Prepared> slips(QString *error)
    {
        Report::Request request;
        request.filter.start = QDate(2026, 3, 1);
        request.filter.end = QDate(2026, 3, 31);
        return Report::prepareSource(m_install->dmod, m_install->home(), Report::sources()[QStringLiteral("slips")],
                                     request, error);
    }

    static const Report::Primitive *item(const Report::Document &document, const QString &text)
    {
        if (document.pages.isEmpty())
            return nullptr;
        for (const Report::Primitive &p : document.pages[0].items)
            if (p.text == text)
                return &p;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        const TDmod &dmod = m_install->dmod;
        dmod.exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, KAD, BKOD) VALUES (1, 'Normal Çalışma', 'N.Ç.', 'N')"));
        addPayrollFieldColumns(dmod, 1);
        dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Üretim')"));
        dmod.exec(QStringLiteral("INSERT INTO GRUP (KOD, AD) VALUES (1, 'Merkez')"));
        dmod.exec(QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, IL, AKTIF) VALUES (1, 'Örnek Dokuma A.Ş.', "
                                 "'Sanayi Cad. 5', 'Bursa', '*')"));
        dmod.exec(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, BOLUM, GRUP, IGTARIH, MAAS) "
                                 "VALUES (1, '00001', 'Şükrü', 'Öztürk', 1, 1, ?, 30000)"),
                  {QDate(2020, 1, 1)});
        dmod.exec(QStringLiteral("INSERT INTO UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET) VALUES ('00001', ?, ?, 1000)"),
                  {QDate(2026, 3, 1), QDate(2026, 3, 31)});
    }

    void moveAddSave()
    {
        QString error;
        std::optional<Report::Prepared> before = slips(&error);
        QVERIFY2(before, qPrintable(error));
        QVERIFY(before->layoutPath.endsWith(QStringLiteral("Report/Pusula.frf")));
        QFile original(before->layoutPath);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The company name: 3 mm, 2 mm in the detail band, below the 10 mm page margins.
        const Report::Primitive *company = item(before->document, QStringLiteral("Örnek Dokuma A.Ş."));
        QVERIFY(company);
        QCOMPARE(company->rect.topLeft(), QPointF(13, 12));

        // The preview's F10 reaches the designer through the hook the designer registered.
        QVERIFY(TRPreviewF::designer());

        TDesignerF window(m_install->session, before->data);
        QVERIFY(window.openLayout(before->layoutPath));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.windowTitle().contains(QStringLiteral("Pusula.frf")));
        QVERIFY(window.fieldNames().contains(QStringLiteral("SOYAD")));

        // Drag the company field 10 mm right; the grid puts it on whole millimetres.
        DesignerPage *page = window.page();
        const Report::ObjectRef field{0, 1};
        QCOMPARE(window.editor().object(field).text, QStringLiteral("[FIRMA]"));
        const QPoint start = page->objectRect(field).center().toPoint();
        const int across = qRound(10 * page->dotsPerMm());
        QTest::mousePress(page, Qt::LeftButton, {}, start);
        QTest::mouseMove(page, start + QPoint(across / 2, 0));
        QTest::mouseMove(page, start + QPoint(across, 0));
        QTest::mouseRelease(page, Qt::LeftButton, {}, start + QPoint(across, 0));
        QCOMPARE(window.editor().selection(), QList<Report::ObjectRef>{field});
        QCOMPARE(window.editor().object(field).rect.topLeft(), QPointF(13, 2));
        // And one millimetre down with the arrow key.
        QTest::keyClick(page, Qt::Key_Down);
        QCOMPARE(window.editor().object(field).rect.topLeft(), QPointF(13, 3));

        // A text from the palette, its words and place typed into the property panel.
        namedChild<QToolButton>(&window, "add_text")->click();
        QCOMPARE(window.editor().selection().size(), 1);
        auto *text = namedChild<QLineEdit>(&window, "text");
        QVERIFY(text);
        text->setText(QStringLiteral("Tasarım denemesi: [AD] [SOYAD]"));
        emit text->editingFinished();
        namedChild<QDoubleSpinBox>(&window, "x")->setValue(100);
        namedChild<QDoubleSpinBox>(&window, "y")->setValue(120);
        namedChild<QDoubleSpinBox>(&window, "width")->setValue(80);
        QVERIFY(window.windowTitle().endsWith(QStringLiteral(" *")));

        namedChild<QAction>(&window, "saveAction")->trigger();
        QVERIFY2(m_install->dialogs.shown.isEmpty(), qPrintable(m_install->dialogs.lastText()));
        QVERIFY(!window.windowTitle().endsWith(QStringLiteral(" *")));

        // The report prepared again from the file: the field moved, the new text in its place.
        std::optional<Report::Prepared> after = slips(&error);
        QVERIFY2(after, qPrintable(error));
        company = item(after->document, QStringLiteral("Örnek Dokuma A.Ş."));
        QVERIFY(company);
        QCOMPARE(company->rect.topLeft(), QPointF(23, 13));
        const Report::Primitive *added = item(after->document, QStringLiteral("Tasarım denemesi: Şükrü Öztürk"));
        QVERIFY(added);
        QCOMPARE(added->rect, QRectF(110, 130, 80, 5));
        const QString pdf = m_install->home() + QStringLiteral("/designed.pdf");
        QVERIFY2(Report::saveDocument(after->document, pdf, &error), qPrintable(error));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Tasarım denemesi: Şükrü Öztürk")));

        // An unsaved change asks before closing; "Hayır" closes and leaves the file as saved.
        QFile saved(before->layoutPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray content = saved.readAll();
        saved.close();
        window.editor().removeObjects(window.editor().selection());
        m_install->dialogs.answers = {false};
        QVERIFY(window.close());
        QCOMPARE(m_install->dialogs.shown.size(), 1);
        QVERIFY(m_install->dialogs.lastText().contains(QStringLiteral("kaydedilmedi")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), content);
    }
};

QTEST_MAIN(DesignerTest)
#include "tst_designer.moc"
