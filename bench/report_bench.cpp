// Salary slips to PDF through the report engine, against drawing the same text runs straight onto a
// QPdfWriter in the same run. Prints times, the ratio, pages and memory for growing numbers of people.
#include "reports/ReportEngine.h"
#include "reports/ReportSources.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlField>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Returns the resident set size in kB from /proc/self/status, or 0 when the file cannot be opened
// or has no VmRSS line.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Builds count synthetic records carrying the fields the slip layout is fed, with varied values
// per person.
QList<QSqlRecord> people(int count)
{
    const QStringList first{"Şükrü", "Çağla", "İsmail", "Gülşen", "Öznur", "Ümit", "Ayşe", "Mehmet"};
    const QStringList last{"Öztürk", "Işık", "Doğan", "Şahin", "Çelik", "Yıldız", "Aydın", "Koç"};
    QList<QSqlRecord> rows;
    for (int i = 0; i < count; ++i) {
        QSqlRecord r;
        const auto add = [&r](const QString &name, const QVariant &value) {
            QSqlField field(name, value.metaType());
            field.setValue(value);
            r.append(field);
        };
        // A wage between 25000.37 and 44999.37; for i = 1 it is 25000 + 37 + 0.37 = 25037.37.
        const double wage = 25000 + (i * 37) % 20000 + 0.37;
        add(QStringLiteral("PKNO"), QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
        add(QStringLiteral("AD"), first.at(i % first.size()));
        // The surname changes once every eight people because of i / 8, while the first name
        // changes with each person.
        add(QStringLiteral("SOYAD"), last.at((i / 8) % last.size()));
        add(QStringLiteral("SICILNO"), QStringLiteral("S%1").arg(1000 + i));
        add(QStringLiteral("SSKNO"), QStringLiteral("16-77%1").arg(i, 5, 10, QLatin1Char('0')));
        add(QStringLiteral("BHNO"), QStringLiteral("00100100%1").arg(i, 8, 10, QLatin1Char('0')));
        add(QStringLiteral("MAAS"), wage);
        add(QStringLiteral("BOLUMAD"), QStringLiteral("Üretim %1").arg(i % 6));
        add(QStringLiteral("GRUPAD"), QStringLiteral("Merkez"));
        add(QStringLiteral("IGTARIH"), QDate(2020, 1, 1).addDays(i));
        // A null date, so the field still has a date type but no value.
        add(QStringLiteral("ICTARIH"), QVariant(QMetaType::fromType<QDate>()));
        add(QStringLiteral("BASTAR"), QDate(2026, 11, 1));
        add(QStringLiteral("BITTAR"), QDate(2026, 11, 30));
        // Eight column groups, of which only the first three are filled: for k = 2 the values are
        // 22 days, "12:30" and wage / 2, and groups 4 to 8 hold 0 or an empty string.
        for (int k = 1; k <= 8; ++k) {
            add(QStringLiteral("GUN%1").arg(k), k <= 3 ? 20 + k : 0);
            add(QStringLiteral("SAAT%1").arg(k), k <= 3 ? QStringLiteral("1%1:30").arg(k) : QString());
            add(QStringLiteral("UCRET%1").arg(k), k <= 3 ? wage / k : 0.0);
        }
        // All ten columns get the same amount, (i * 13) % 500; for i = 40 that is 520 % 500 = 20.
        for (const char *column :
             {"EKKAZ", "EKKES", "YOLU", "YEMEKU", "DEVIR", "DEVU", "GECU", "EKU", "NCODENEN", "FMODENEN"})
            add(QLatin1String(column), double((i * 13) % 500));
        add(QStringLiteral("NCMAAS"), wage + 1200.5);
        add(QStringLiteral("NCKALAN"), wage + 700.25);
        add(QStringLiteral("FMUCRET"), 1500.75);
        add(QStringLiteral("FMKALAN"), 1000.75);
        add(QStringLiteral("FMSAAT"), QStringLiteral("12:00"));
        add(QStringLiteral("NET"), wage + 1701.0);
        rows.append(r);
    }
    return rows;
}

// The baseline: the same text runs at the same places, drawn directly.
void drawDirect(const QString &path, const Report::Document &document)
{
    // A 600 dpi writer with the document's page size in millimetres and no margins, so the
    // primitives' millimetre coordinates land at their own places.
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(document.pageSize, QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    // Converts millimetres to device units; QPdfWriter's logical dpi follows its resolution, so
    // 600 / 25.4 gives about 23.6 dots per mm.
    const double dotsPerMm = writer.logicalDpiX() / 25.4;
    for (int i = 0; i < document.pages.size(); ++i) {
        // The writer already starts on one page, so a new page is only needed from the second page
        // on.
        if (i > 0)
            writer.newPage();
        for (const Report::Primitive &p : document.pages.at(i).items) {
            // Only text runs are drawn, so the baseline leaves out every other kind of primitive.
            if (p.kind != Report::Primitive::Kind::Text)
                continue;
            QFont font(p.font.family);
            font.setPointSizeF(p.font.size);
            font.setBold(p.font.bold);
            painter.setFont(font);
            painter.drawText(QRectF(p.rect.x() * dotsPerMm, p.rect.y() * dotsPerMm,
                                    p.rect.width() * dotsPerMm, p.rect.height() * dotsPerMm),
                             p.align, p.text);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Falls back to the offscreen platform so the bench runs without a display, while a platform
    // given in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    Report::installLayouts(dir.path());
    Report::DataSource data;
    // BORDROAD1 to BORDROAD3 get labels and the other five stay empty, matching the three filled
    // column groups of each record.
    for (int k = 1; k <= 8; ++k)
        data.parameters.insert(QStringLiteral("BORDROAD%1").arg(k),
                               k <= 3 ? QStringLiteral("Alan %1").arg(k) : QString());
    data.parameters.insert(QStringLiteral("FIRMA"), QStringLiteral("Örnek Tekstil San. ve Tic. A.Ş."));
    data.parameters.insert(QStringLiteral("FIRMAADRES"),
                           QStringLiteral("Organize Sanayi Bölgesi Nilüfer / Bursa"));
    const QString layout = Report::layoutPath(dir.path(), QStringLiteral("Pusula.frf"));

    out << "people  pages  prepare ms  engine ms  direct ms  ratio  PDF KB  RSS KB\n";
    for (int count : {250, 500, 1000}) {
        data.rows = people(count);
        QElapsedTimer timer;
        timer.start();
        QString error;
        const std::optional<Report::Document> document =
            Report::prepareFile(layout, data, QStringLiteral("Pusula"), &error);
        if (!document) {
            out << error << "\n";
            return 1;
        }
        // Time from the start through prepareFile only.
        const qint64 prepareMs = timer.elapsed();
        const QString enginePdf = dir.filePath(QStringLiteral("engine.pdf"));
        Report::saveDocument(*document, enginePdf, &error);
        // The timer is not restarted, so this figure covers both preparing and saving the engine's
        // PDF.
        const qint64 engineMs = timer.elapsed();
        // Memory is sampled after the engine's save and before the direct drawing.
        const long rss = residentKb();
        timer.restart();
        drawDirect(dir.filePath(QStringLiteral("direct.pdf")), *document);
        const qint64 directMs = timer.elapsed();
        out << QString::number(count).rightJustified(6)
            << QString::number(document->pages.size()).rightJustified(7)
            << QString::number(prepareMs).rightJustified(12) << QString::number(engineMs).rightJustified(11)
            << QString::number(directMs).rightJustified(11)
            << QString::number(double(engineMs) / std::max<qint64>(1, directMs), 'f', 2).rightJustified(7)
            << QString::number(QFile(enginePdf).size() / 1024).rightJustified(8)
            << QString::number(rss).rightJustified(8) << "\n";
        // Flushed so each row appears as soon as its count finishes.
        out.flush();
    }
    return 0;
}
