"""Small builders for content items."""


def _strip(value):
    # None marks "leave the key out".
    if isinstance(value, dict):
        return {k: _strip(v) for k, v in value.items() if v is not None}
    if isinstance(value, list):
        return [_strip(v) for v in value if v is not None]
    return value


def item(item_id, name, data):
    return {"id": item_id, "name": name, "data": _strip(data)}


def cost(resource_id, amount):
    return {str(resource_id): amount}


def id_counts(pairs):
    """An id-count list: one-key objects, id written as decimal text."""
    return [{str(i): c} for i, c in pairs]


def id_list(ids):
    """An ordered id list stored as id -> position."""
    return [{str(i): pos} for pos, i in enumerate(ids)]


def text(display):
    """Display texts write "%" for each space."""
    assert "%" not in display, display
    return display.replace(" ", "%")
