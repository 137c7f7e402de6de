#!/usr/bin/python3
"""Packs the web build (build/web/App) into a folder any static host can serve.

    Tools/package-web.py [--from build/web/App] [--to build/web/site]

Every file the page loads gets its content hash in its name (guestlist.0123456789ab.wasm), so a
host may keep it forever; the names a browser must find again (index.html, sw.js, the manifest,
files.json) stay as they are and are never cached. Text files name the others by their plain
names and are rewritten to the hashed ones. Beside every file lie a .br and a .gz copy for
servers that send them by Accept-Encoding. files.json lists the packaged files, a version
made of their hashes and each file's size raw and compressed; sw.js gets the same object where
it says __PACKAGED_FILES__.
"""

import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

import brotli

# Names a browser asks for again without knowing a hash.
STABLE = {"index.html", "sw.js", "manifest.webmanifest"}
# What the page loads; anything else the build leaves in its folder (libraries, CMake files) stays.
SHIPPED = re.compile(r"\.(html|js|wasm|data|json|webmanifest|css|png|svg|ico|webp|woff2)$")
TEXT = re.compile(r"\.(html|js|json|webmanifest|css|svg)$")
# The page itself is index.html; the build's guestlist.html is the same file under its own name.
SKIPPED = {"guestlist.html", "files.json"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[^.]+$")
LIST_TOKEN = "__PACKAGED_FILES__"


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(name, data):
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{digest(data)}.{ext}" if dot else f"{name}.{digest(data)}"


def rewrite(text, names):
    # Longer names first, so "guestlist.data" never rewrites inside "guestlist.data.js".
    for plain in sorted(names, key=len, reverse=True):
        text = re.sub(r"(?<![\w.-])" + re.escape(plain) + r"(?![\w-]|\.\w)", names[plain], text)
    return text


def order(files, sources):
    """Files in an order where each comes after every file it names, so its hash covers theirs."""
    done, out = set(), []

    def visit(name, trail):
        if name in done:
            return
        if name in trail:
            sys.exit(f"package-web: {' -> '.join(trail + [name])}: files name each other in a circle")
        if TEXT.search(name):
            text = sources[name].decode("utf-8")
            for other in files:
                if other != name and re.search(r"(?<![\w.-])" + re.escape(other) + r"(?![\w-]|\.\w)", text):
                    visit(other, trail + [name])
        done.add(name)
        out.append(name)

    for name in sorted(files):
        visit(name, [])
    return out


def pack(source, target):
    if not os.path.isfile(os.path.join(source, "index.html")):
        sys.exit(f"package-web: {source}/index.html: no page to pack (build the web version first)")
    files = sorted(
        f
        for f in os.listdir(source)
        if os.path.isfile(os.path.join(source, f)) and SHIPPED.search(f) and f not in SKIPPED
    )
    sources = {}
    for f in files:
        with open(os.path.join(source, f), "rb") as stream:
            sources[f] = stream.read()

    names, out = {}, {}
    for f in order([f for f in files if f != "sw.js"], sources):
        data = sources[f]
        if TEXT.search(f):
            data = rewrite(data.decode("utf-8"), names).encode("utf-8")
        name = f if f in STABLE else hashed_name(f, data)
        names[f] = name
        out[name] = data

    listed = ["./"] + sorted(out, key=lambda n: (n != "index.html", n))
    version = digest("".join(f"{n} {digest(out[n])}\n" for n in sorted(out)).encode())
    packed = {n: (gzip.compress(d, 9, mtime=0), brotli.compress(d, quality=11)) for n, d in out.items()}
    # A page's progress counts the bytes that arrive, which are the compressed copy's.
    sizes = {n: {"raw": len(out[n]), "gzip": len(packed[n][0]), "br": len(packed[n][1])} for n in sorted(out)}
    manifest = {"version": version, "files": listed, "bytes": sizes}
    out["files.json"] = (json.dumps(manifest, indent=1) + "\n").encode()
    if "sw.js" in sources:
        text = rewrite(sources["sw.js"].decode("utf-8"), names)
        if LIST_TOKEN not in text:
            sys.exit(f"package-web: {source}/sw.js: no {LIST_TOKEN} to put the file list in")
        out["sw.js"] = text.replace(LIST_TOKEN, json.dumps(manifest)).encode()

    # A fresh folder each time, written beside and swapped in, so a serving folder is never half new.
    fresh = target + ".new"
    shutil.rmtree(fresh, ignore_errors=True)
    os.makedirs(fresh)
    for name, data in out.items():
        # No name or time in the gzip header: the same build packs to the same bytes.
        copies = packed.get(name) or (gzip.compress(data, 9, mtime=0), brotli.compress(data, quality=11))
        for suffix, bytes_ in (("", data), (".gz", copies[0]), (".br", copies[1])):
            with open(os.path.join(fresh, name + suffix), "wb") as stream:
                stream.write(bytes_)
    old = target + ".old"
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(target):
        os.rename(target, old)
    os.rename(fresh, target)
    shutil.rmtree(old, ignore_errors=True)
    return manifest


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--from", dest="source", default="build/web/App")
    parser.add_argument("--to", dest="target", default="build/web/site")
    a = parser.parse_args()
    manifest = pack(a.source, a.target)
    print(f"packed {len(manifest['files']) - 1} files, version {manifest['version']}, into {a.target}")


if __name__ == "__main__":
    main()
