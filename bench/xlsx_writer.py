"""The .xlsx workbooks the benches write with python3's zipfile: one sheet, "data", in the parts a
reader looks for. The sheet, the sheet list after "data", the shared texts and the styles are given
as pieces of XML (text or bytes) and written as they come, so that a sheet of millions of cells
never stands whole in memory. bench/sheet_memory.sh, bench/wide_sheet.sh, bench/workbook_bounds.sh
and bench/workbook_open.sh write theirs with it."""
import zipfile

PACKAGE = 'http://schemas.openxmlformats.org/package/2006/relationships'
OFFICE = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'


def sheet_rows(cells):
    """The <row> elements, numbered from 1, of each row's cells given as XML."""
    for row, row_cells in enumerate(cells, 1):
        yield f'<row r="{row}">{row_cells}</row>'


def write_workbook(path, sheet_data, shared_texts=None, styles=None, more_sheets=(), compresslevel=None):
    """Writes the workbook at path: its sheet holds the pieces sheet_data in its <sheetData>; a part
    of shared texts holds the pieces shared_texts in its <sst>, and one of styles the pieces styles
    in its <styleSheet>, where they are given; more_sheets follow the sheet "data" in the sheet
    list. compresslevel is zipfile's (None for zlib's default)."""
    related = [('worksheet', 'worksheets/sheet1.xml')]
    if shared_texts is not None:
        related.append(('sharedStrings', 'sharedStrings.xml'))
    if styles is not None:
        related.append(('styles', 'styles.xml'))
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=compresslevel) as z:
        z.writestr('_rels/.rels', _relationships([('officeDocument', 'xl/workbook.xml')]))
        z.writestr('xl/_rels/workbook.xml.rels', _relationships(related))
        _write_part(z, 'xl/workbook.xml', f'<workbook xmlns="{MAIN}" xmlns:r="{OFFICE[:-1]}"><sheets>'
                    '<sheet name="data" sheetId="1" r:id="rId1"/>', more_sheets, '</sheets></workbook>')
        if shared_texts is not None:
            _write_part(z, 'xl/sharedStrings.xml', f'<sst xmlns="{MAIN}">', shared_texts, '</sst>')
        if styles is not None:
            _write_part(z, 'xl/styles.xml', f'<styleSheet xmlns="{MAIN}">', styles, '</styleSheet>')
        _write_part(z, 'xl/worksheets/sheet1.xml', f'<worksheet xmlns="{MAIN}"><sheetData>', sheet_data,
                    '</sheetData></worksheet>')


def _relationships(related):
    """A relationships part of the (type, target) pairs, numbered rId1, rId2, ... in turn."""
    return (f'<Relationships xmlns="{PACKAGE}">'
            + ''.join(f'<Relationship Id="rId{number}" Type="{OFFICE}{kind}" Target="{target}"/>'
                      for number, (kind, target) in enumerate(related, 1))
            + '</Relationships>')


def _write_part(z, name, head, pieces, tail):
    with z.open(name, 'w') as out:
        out.write(head.encode())
        for piece in pieces:
            out.write(piece if isinstance(piece, bytes) else piece.encode())
        out.write(tail.encode())
