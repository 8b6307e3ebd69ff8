"""Reads an .xlsx workbook with a reader independent of the one that wrote it
(openpyxl for the cells, the zip package's XML for the charts) and prints what
it holds, one tab-separated line per item:

  sheet   <name>
  cell    <sheet> <ref> n <number as Python's shortest round-trip text>
  cell    <sheet> <ref> s <text>
  cell    <sheet> <ref> f <formula> <cached number>
  chart   <sheet> <part> <chart kind> <title>
  series  <sheet> <part> <name> <x reference> <y reference> <cached x points> <cached y points>

Run by the workbook tests as /usr/bin/python3 read_workbook.py FILE.
"""
import posixpath
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
    "c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
    "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
}


def out(*fields):
    print("\t".join(str(f) for f in fields))


def relations(package, part):
    """Targets of a part's relationships by id, as paths inside the package."""
    folder, name = posixpath.split(part)
    rels = posixpath.join(folder, "_rels", name + ".rels")
    if rels not in package.namelist():
        return {}
    root = ET.fromstring(package.read(rels))
    return {
        r.get("Id"): posixpath.normpath(posixpath.join(folder, r.get("Target")))
        for r in root.findall("rel:Relationship", NS)
    }


def text_of(element):
    return "".join(t.text or "" for t in element.iter("{%s}t" % NS["a"])) if element is not None else ""


def charts(package):
    workbook = "xl/workbook.xml"
    targets = relations(package, workbook)
    root = ET.fromstring(package.read(workbook))
    for sheet in root.findall("m:sheets/m:sheet", NS):
        name = sheet.get("name")
        sheet_part = targets[sheet.get("{%s}id" % NS["r"])]
        for drawing in relations(package, sheet_part).values():
            if "/drawings/" not in drawing:
                continue
            for chart_part in relations(package, drawing).values():
                if "/charts/" not in chart_part:
                    continue
                chart = ET.fromstring(package.read(chart_part))
                plot = chart.find("c:chart/c:plotArea", NS)
                kinds = [k for k in plot if k.tag.endswith("Chart")]
                title = text_of(chart.find("c:chart/c:title", NS))
                for kind in kinds:
                    out("chart", name, chart_part, kind.tag.split("}")[1], title)
                    for ser in kind.findall("c:ser", NS):
                        series_name = text_of(ser.find("c:tx", NS)) or (
                            ser.findtext("c:tx/c:v", default="", namespaces=NS))
                        refs = []
                        counts = []
                        for axis in ("c:xVal", "c:yVal"):
                            ref = ser.find(axis + "/c:numRef", NS)
                            refs.append(ref.findtext("c:f", default="", namespaces=NS) if ref is not None else "")
                            cache = ref.find("c:numCache", NS) if ref is not None else None
                            counts.append(len(cache.findall("c:pt", NS)) if cache is not None else 0)
                        out("series", name, chart_part, series_name, refs[0], refs[1], counts[0], counts[1])


def main(path):
    formulas = openpyxl.load_workbook(path)
    values = openpyxl.load_workbook(path, data_only=True)
    for ws in formulas.worksheets:
        out("sheet", ws.title)
        cached = values[ws.title]
        for row in ws.iter_rows():
            for cell in row:
                v = cell.value
                if v is None:
                    continue
                if isinstance(v, str) and v.startswith("="):
                    out("cell", ws.title, cell.coordinate, "f", v, repr(float(cached[cell.coordinate].value)))
                elif isinstance(v, str):
                    out("cell", ws.title, cell.coordinate, "s", v)
                else:
                    out("cell", ws.title, cell.coordinate, "n", repr(float(v)))
    with zipfile.ZipFile(path) as package:
        charts(package)


if __name__ == "__main__":
    main(sys.argv[1])
