# Fetching a Debian source package, for the parts the project builds from
# Debian's own sources. Needs packages.sh (as_root) and dpkg-dev, with which
# apt-get source unpacks.

# fetch_debian_source PACKAGE=VERSION DEST: fetches that version of Debian's
# source package PACKAGE with apt-get source, unpacked into the folder DEST,
# and prints the unpacked folder. apt-get source needs a deb-src entry: one
# is added only while it runs, unless the machine has one already: main of
# this release's suites (its updates and security ones too), from the
# mirrors the machine installs from. Its messages go to standard error.
fetch_debian_source() (
    set -euo pipefail
    local package=${1%%=*} version=${1#*=} dest=$2
    local source_list=/etc/apt/sources.list.d/tallowmerebrook-$package-source.sources
    local added_source=false
    remove_source() {
        if $added_source; then
            as_root rm -f "$source_list"
            as_root apt-get update -qq >&2 || true
            added_source=false
        fi
    }
    trap remove_source EXIT

    if ! apt-cache showsrc "$package" 2>/dev/null | grep -qxF "Version: $version"; then
        local codename
        codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
        apt-get indextargets --format '$(SITE) $(RELEASE)' 'Created-By: Packages' 'Component: main' |
            awk -v codename="$codename" '$2 == codename || index($2, codename "-") == 1' | sort -u |
            awk '{ suites[$1] = suites[$1] " " $2 }
                END {
                    for (site in suites)
                        printf "Types: deb-src\nURIs: %s\nSuites:%s\nComponents: main\n" \
                            "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n",
                            site, suites[site]
                }' >"$dest/source-list"
        [ -s "$dest/source-list" ] || {
            echo "$0: the machine installs from no $codename suite" >&2
            exit 1
        }
        as_root cp "$dest/source-list" "$source_list"
        added_source=true
        as_root apt-get update -qq >&2
    fi

    (cd "$dest" && apt-get source -qq "$package=$version" >"$dest/source.log" 2>&1) || {
        cat "$dest/source.log" >&2
        exit 1
    }
    # The folder is named for the upstream version, without epoch or revision.
    find "$dest" -mindepth 1 -maxdepth 1 -type d -name "$package-*"
)
