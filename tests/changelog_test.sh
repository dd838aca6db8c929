#!/usr/bin/env bash
# The changelog's latest release is the project's version, dated as the
# manual page is; any entry above it is the one for changes not yet released.
# Usage: changelog_test.sh CHANGELOG.md VERSION path/to/yav_docgen
set -euo pipefail
changelog=$1 version=$2 docgen=$3
# The page as released: without SOURCE_DATE_EPOCH, which a packager's build may set.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
env -u SOURCE_DATE_EPOCH "$docgen" "$out"
page=$out/man/yav.1
latest=$(grep -m1 -E '^## \[[0-9]+\.[0-9]+\.[0-9]+\] - [0-9]{4}-[0-9]{2}-[0-9]{2}$' "$changelog" || true)
if [[ -z $latest ]]; then
  echo "FAIL: $changelog has no release entry of the form '## [X.Y.Z] - YYYY-MM-DD'"
  exit 1
fi
if [[ $latest != "## [$version] - "* ]]; then
  echo "FAIL: the latest release in $changelog is '$latest', but the project's version is $version"
  exit 1
fi
date=${latest##* - }
page_date=$(sed -n '1s/^\.TH [^ ]* 1 "\([^"]*\)".*/\1/p' "$page")
if [[ $date != "$page_date" ]]; then
  echo "FAIL: $changelog dates $version $date, the manual page $page_date"
  exit 1
fi
above=$(sed -n "1,/^## \\[$version\\]/{/^## /p}" "$changelog" | grep -vxF "$latest" || true)
if [[ -n $above && $above != "## [Unreleased]" ]]; then
  echo "FAIL: above the latest release, $changelog has: $above"
  exit 1
fi
echo "the changelog's latest release is $version of $date"
