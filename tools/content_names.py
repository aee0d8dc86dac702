"""Placeholder"""
def name_tables():
    return {}
