#!/usr/bin/env bash
# Installs the build into a temporary root as a package would (DESTDIR, prefix /usr) and checks it there:
# the files a desktop expects, their validators, and the installed pdks-cli making a demo installation
# in the user's own folder.
set -euo pipefail
build=$1
version=$2

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

fail() {
    echo "HATA: $*" >&2
    exit 1
}
skipped=()

for file in bin/pdks bin/pdks-cli share/applications/pdks.desktop share/metainfo/pdks.metainfo.xml \
    share/icons/hicolor/scalable/apps/pdks.svg share/icons/hicolor/48x48/apps/pdks.png \
    share/man/man1/pdks.1.gz share/man/man1/pdks-cli.1.gz; do
    [ -s "$usr/$file" ] || fail "kurulmadı: $file"
done
# A PNG's width and height stand at bytes 16 to 23 of its header.
[ "$(od -An -tu1 -j16 -N8 "$usr/share/icons/hicolor/48x48/apps/pdks.png" | tr -s ' ')" = " 0 0 0 48 0 0 0 48" ] ||
    fail "48x48 simgesinin boyutu yanlış"
# The man page carries each command's own help.
zcat "$usr/share/man/man1/pdks-cli.1.gz" | grep -q -- '^\.SS init$' || fail "pdks-cli.1 init komutunu anlatmıyor"
zcat "$usr/share/man/man1/pdks-cli.1.gz" | grep -q -- '--admin-password' || fail "pdks-cli.1 init yardımını taşımıyor"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/share/applications/pdks.desktop" || fail "pdks.desktop geçersiz"
else
    skipped+=(desktop-file-validate)
fi
if command -v appstreamcli >/dev/null; then
    # The component id is the desktop entry's name, not a reverse domain name.
    appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
        "$usr/share/metainfo/pdks.metainfo.xml" >/dev/null || fail "pdks.metainfo.xml geçersiz"
else
    skipped+=(appstreamcli)
fi

[ "$("$usr/bin/pdks-cli" --version)" = "pdks-cli $version" ] || fail "pdks-cli --version yanlış"

# Without --home the installed program works in the user's data folder, never beside its executable.
mkdir "$root/user"
run() {
    env -u PDKS_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$root/user" PDKS_USER=ADMIN PDKS_PASSWORD=admin \
        "$usr/bin/pdks-cli" "$@"
}
run init --demo --admin-password admin >/dev/null || fail "kurulan pdks-cli init --demo başarısız"
[ -s "$root/user/.local/share/pdks/Data/Database.gdb" ] || fail "demo kurulumu ~/.local/share/pdks içinde değil"
[ ! -e "$usr/bin/Data" ] || fail "kurulum programın klasörüne yazıldı"
run status | grep -q '^Personel: [1-9]' || fail "demo kurulumunda personel yok"

if [ ${#skipped[@]} -gt 0 ]; then
    echo "Denetlenemedi (araç yok): ${skipped[*]}"
    exit 77
fi
echo "Kurulum denetimi tamam"
