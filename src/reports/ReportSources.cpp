/*
 * Holds the registry of report sources and turns a source into a prepared document. The source's
 * data function runs first, then a layout is found and loaded, then the engine prepares the
 * document over those rows. The registry is a function-local static map: SourceRegistration
 * constructors fill it and findSource searches it. Layout files live in a Report folder under the
 * home directory, and installLayouts copies the shipped ones there from the Qt resource bundle.
 * Columns, addPeriod and addCompany help sources fill their DataSource with typed in-memory rows
 * and named parameters that layouts print.
 */
#include "ReportSources.h"

#include "storage/TDmod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlQuery>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function.
// shippedLayouts calls it before listing the resource folder.
static void registerLayoutResources()
{
    Q_INIT_RESOURCE(layouts);
}

namespace Report {

// Looks the option up in options, falling back to the first word, then trims and lowercases it and
// returns its index in words. For example, words {"gun","ay"} with options["kind"] = " AY " gives
// 1. Words are compared exactly, so they must be given in lowercase. Words must not be empty,
// because constFirst is taken even when the option is present.
int Request::choice(const QString &option, const QStringList &words) const
{
    const QString value = options.value(option, words.constFirst()).trimmed().toLower();
    const qsizetype index = words.indexOf(value);
    if (index < 0)
        throw DbError(
            QStringLiteral("--%1 şunlardan biri olmalı: %2.").arg(option, words.join(QStringLiteral(", "))));
    return int(index);
}

// A function-local static is built on first use, so registrations made during static
// initialization in other files still find a constructed map.
QMap<QString, Source> &sources()
{
    static QMap<QString, Source> registry;
    return registry;
}

// Scans every source in key order and tries the key first, then each alias. The first match wins,
// so an alias shared by two sources resolves to the one whose key sorts first.
const Source *findSource(const QString &name)
{
    for (auto it = sources().cbegin(); it != sources().cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return &it.value();
        for (const QString &alias : it.value().aliases)
            if (alias.compare(name, Qt::CaseInsensitive) == 0)
                return &it.value();
    }
    return nullptr;
}

QString layoutFolder(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("Report"));
}

// QDir::filePath returns an absolute fileName unchanged, so only a relative name ends up under
// Report/.
QString layoutPath(const QString &home, const QString &fileName)
{
    return QDir(layoutFolder(home)).filePath(fileName);
}

QStringList shippedLayouts()
{
    registerLayoutResources();
    return QDir(QStringLiteral(":/reports/layouts"))
        .entryList({QStringLiteral("*.frf")}, QDir::Files, QDir::Name);
}

// written starts as the mkpath result. Existing targets are skipped so that a user's edited
// layouts survive. A failed copy clears written, but the loop still tries the remaining layouts.
bool installLayouts(const QString &home)
{
    bool written = QDir().mkpath(layoutFolder(home));
    for (const QString &name : shippedLayouts()) {
        const QString target = layoutPath(home, name);
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(QStringLiteral(":/reports/layouts/") + name, target)) {
            written = false;
            continue;
        }
        // A copy of a resource is read-only; the installed layout is the user's to edit.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return written;
}

// Builds an empty QSqlRecord with one typed field per pair, in the given order; record() copies
// this shape for each row.
Columns::Columns(std::initializer_list<std::pair<const char *, QMetaType>> columns)
{
    for (const auto &[name, type] : columns)
        m_shape.append(QSqlField(QLatin1String(name), type));
}

// Values fill fields by position.
QSqlRecord Columns::record(std::initializer_list<QVariant> values) const
{
    QSqlRecord record = m_shape;
    int i = 0;
    for (const QVariant &value : values) {
        if (value.metaType() == QMetaType::fromType<QDate>() && !value.toDate().isValid())
            record.setNull(i++);
        else
            record.setValue(i++, value);
    }
    return record;
}

void addPeriod(DataSource &data, const QDate &start, const QDate &end)
{
    data.parameters.insert(QStringLiteral("DONEMBAS"), start);
    data.parameters.insert(QStringLiteral("DONEMBIT"), end);
}

// Only the first active company by KOD is read. With no row, all three parameters are still
// inserted as empty strings.
void addCompany(const TDmod &dmod, DataSource &data)
{
    QSqlQuery company = dmod.exec(
        QStringLiteral("SELECT AD, ADRES, IL, ILCE, TEL1 FROM FIRMA WHERE AKTIF = '*' ORDER BY KOD"));
    QString name, address, phone;
    if (company.next()) {
        name = company.value(0).toString().trimmed();
        QStringList parts{company.value(1).toString().trimmed()};
        const QString district = company.value(3).toString().trimmed();
        const QString province = company.value(2).toString().trimmed();
        // The address is the street, then "district / province", or the province alone when there
        // is no district; empty parts are dropped. For example, "Cd. 5", "Merkez" and "Ankara"
        // give "Cd. 5 Merkez / Ankara".
        parts << (district.isEmpty() ? province : district + QStringLiteral(" / ") + province);
        parts.removeAll(QString());
        address = parts.join(QStringLiteral(" "));
        phone = company.value(4).toString().trimmed();
    }
    data.parameters.insert(QStringLiteral("FIRMA"), name);
    data.parameters.insert(QStringLiteral("FIRMAADRES"), address);
    data.parameters.insert(QStringLiteral("FIRMATEL"), phone);
}

// error must not be null. A load failure copies the layout fault's text into it and returns
// nullopt.
std::optional<Document> prepareFile(const QString &layoutPath, const DataSource &data, const QString &title,
                                    QString *error)
{
    LayoutError fault;
    const std::optional<Layout> layout = loadLayout(layoutPath, &fault);
    if (!layout) {
        *error = fault.text();
        return std::nullopt;
    }
    return prepare(*layout, data, {title}, error);
}

// The data is read before any layout is chosen, so a DbError from the query propagates before a
// layout file is opened. Layout precedence is the request's explicit path, then the source's
// layout builder, then Report/ with the file that pickLayoutFile names, falling back to
// layoutFile.
std::optional<Prepared> prepareSource(const TDmod &dmod, const QString &home, const Source &source,
                                      const Request &request, QString *error)
{
    Prepared prepared;
    prepared.data = source.data(dmod, home, request);
    std::optional<Layout> layout;
    LayoutError fault;
    if (!request.layoutPath.isEmpty()) {
        prepared.layoutPath = request.layoutPath;
        layout = loadLayout(request.layoutPath, &fault);
    } else if (source.layout) {
        layout = source.layout(dmod, home, request, &fault);
        // A built layout records its own fileName, and an empty path when building failed.
        prepared.layoutPath = layout ? layout->fileName : QString();
    } else {
        prepared.layoutPath = layoutPath(home, source.pickLayoutFile ? source.pickLayoutFile(dmod, request)
                                                                     : source.layoutFile);
        layout = loadLayout(prepared.layoutPath, &fault);
    }
    if (!layout) {
        *error = fault.text();
        return std::nullopt;
    }
    std::optional<Document> document = prepare(*layout, prepared.data, {source.jobTitle}, error);
    if (!document)
        return std::nullopt;
    prepared.document = std::move(*document);
    return prepared;
}

} // namespace Report
