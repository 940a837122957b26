// temporary probe (not committed)
#include "../tests/attendance/DailyFixture.h"
#include "attendance/DailyComputation.h"
#include "attendance/DailyInputs.h"
#include "shell/Installation.h"
#include "shell/Settings.h"
#include "storage/DirectConnection.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
using namespace DailyFixture;
// Adds the process's user and system CPU time into seconds, each as whole seconds plus
// microseconds over 1e6, so the probes measure CPU spent rather than wall time.
static double cpu(){ rusage u{}; getrusage(RUSAGE_SELF,&u); return u.ru_utime.tv_sec+u.ru_stime.tv_sec+(u.ru_utime.tv_usec+u.ru_stime.tv_usec)/1e6; }
// Pads the person number to five digits, e.g. 42 becomes "00042", which is how the card numbers
// are built.
static QString card(int n){ return QStringLiteral("%1").arg(n,5,10,QLatin1Char('0')); }
int main(int argc,char**argv){
  QCoreApplication app(argc,argv);
  const int people=1000; const QDate first(2026,3,1), last(2026,3,31);
  QTemporaryDir dir; Settings settings(dir.path()); TDmod dmod(QStringLiteral("bench")); QString error;
  if(!Installation::create(settings,QStringLiteral("admin"),false,&error)||!Installation::connect(settings,dmod,&error)){std::fprintf(stderr,"%s\n",qPrintable(error));return 1;}
  addCompanyDefinitions(dmod);
  { Transaction t(dmod); addCompanyMonth(dmod,people,first,last); t.commit(); }
  // Run twice, so the month's rows exist and have already been rewritten once before any probe
  // reads them.
  DailyComputation(dmod).run({first,last,card(1),card(people),{}});
  DailyComputation(dmod).run({first,last,card(1),card(people),{}});
  // A null QDate value, used below to bind a date comparison with NULL.
  const QVariant noDate(QMetaType::fromType<QDate>());
  // Runs the statement once per person in three rounds, each round in its own bulk transaction,
  // and times only executions and fetches, not the prepare.
  auto probe=[&](const char*name,const QString&sql,auto params){
    for(int round=0;round<3;++round){
    BulkTransaction bt(dmod);
    QSqlQuery q=dmod.prepare(sql);
    double c=cpu(); long rows=0;
    // Every row is fetched and its first column read, and finish() releases the result before the
    // next person's execution.
    for(int i=1;i<=people;++i){ TDmod::execPrepared(q,params(card(i))); while(q.next()){ q.value(0); ++rows;} q.finish(); }
    std::printf("%-12s %.3f s cpu, %ld rows\n",name,cpu()-c,rows);
    bt.commit();}
  };
  // Three OR branches, each forced onto the same index: the month's range, dates before
  // 2020-01-01, and a comparison with the null date, which matches no row.
  probe("replaced3", QStringLiteral("SELECT RDB$DB_KEY, TARIH FROM PUANTAJ WHERE (PKNO = ? AND TARIH >= ? AND TARIH <= ?) OR (PKNO = ? AND TARIH < ?) OR (PKNO = ? AND TARIH > ?) PLAN (PUANTAJ INDEX (IX_PUANTAJ_PKNO_TARIH, IX_PUANTAJ_PKNO_TARIH, IX_PUANTAJ_PKNO_TARIH))"),
    [&](const QString&c){ return QVariantList{c,first,last,c,QDate(2020,1,1),c,noDate}; });
  probe("replaced1", QStringLiteral("SELECT RDB$DB_KEY, TARIH FROM PUANTAJ WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ? PLAN (PUANTAJ INDEX (IX_PUANTAJ_PKNO_TARIH))"),
    [&](const QString&c){ return QVariantList{c,first,last}; });
  probe("keyonly", QStringLiteral("SELECT RDB$DB_KEY FROM PUANTAJ WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ? PLAN (PUANTAJ INDEX (IX_PUANTAJ_PKNO_TARIH))"),
    [&](const QString&c){ return QVariantList{c,first,last}; });
  // Dates before 2020-01-01, which the fixture month never holds, so only the index walk is paid.
  probe("empty", QStringLiteral("SELECT RDB$DB_KEY FROM PUANTAJ WHERE PKNO = ? AND TARIH < ? PLAN (PUANTAJ INDEX (IX_PUANTAJ_PKNO_TARIH))"),
    [&](const QString&c){ return QVariantList{c,QDate(2020,1,1)}; });
  probe("nullcmp", QStringLiteral("SELECT RDB$DB_KEY FROM PUANTAJ WHERE PKNO = ? AND TARIH > ? PLAN (PUANTAJ INDEX (IX_PUANTAJ_PKNO_TARIH))"),
    [&](const QString&c){ return QVariantList{c,noDate}; });
  // Reads no table, giving the cost of one execution and one fetched row alone.
  probe("onerow", QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE ? IS NOT NULL"),
    [&](const QString&c){ return QVariantList{c}; });
  // The same month for all people in a single statement, three columns read per row.
  for(int round=0;round<3;++round){ BulkTransaction bt(dmod); QSqlQuery q=dmod.prepare(QStringLiteral("SELECT RDB$DB_KEY, PKNO, TARIH FROM PUANTAJ WHERE TARIH >= ? AND TARIH <= ?"));
    double c=cpu(); long rows=0; TDmod::execPrepared(q,{first,last}); while(q.next()){q.value(0);q.value(1);q.value(2);++rows;} q.finish();
    std::printf("%-12s %.3f s cpu, %ld rows\n","whole",cpu()-c,rows); bt.commit(); }
  return 0;
}
